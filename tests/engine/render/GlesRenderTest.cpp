// The GLES backend under SDL's offscreen driver: pixels where things stand, instancing that keeps
// draw calls flat, skinned figures, lines, particles, the 2D layer, and a lost context rebuilt.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Color;
using eng::Vec3;

// Renders whole scene frames offscreen and judges them by the pixels read back and by the draw
// statistics. SetUp builds one platform, a scene whose render world holds that platform's backend,
// a camera looking down at the ground, and a cube mesh for the tests to share. A test adds
// objects, calls Frame, and only then samples with Pixel or PixelAt, which read the last drawn
// frame. Overlay panels are locals of a test, registered by pointer, so each such test takes its
// panel off again before it returns.
class GlesRenderTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        // The tests count in this 270 by 480 size: literal pixel positions lie inside it, and the
        // viewport test multiplies by both numbers itself.
        platform = eng::SdlPlatform::Create({.width = 270, .height = 480, .msaaSamples = 0}, error);
        // A fatal failure here skips the test body but still runs TearDown, which copes because
        // resetting an empty pointer does nothing.
        ASSERT_TRUE(platform) << "no offscreen GL: " << error;
        scene = std::make_unique<eng::Scene>();
        world().SetBackend(platform->MakeRenderBackend());
        ASSERT_STREQ(world().Backend().Name(), "gles3");
        auto& camObj = scene->CreateObject("Camera");
        camObj.GetTransform().SetPosition({0, 6, -8});
        camObj.GetTransform().LookAt({0, 0, 2});
        camera = &camObj.AddComponent<eng::Camera>();
        camera->SetBackgroundColor(Color::Hex(0x202020));
        // The box is centred half a unit up, so a cube's position is the middle of its bottom face
        // and y = 0.5 is its mid-height.
        cube = [] {
            eng::MeshBuilder b("Cube");
            b.Box({0, 0.5f, 0}, {1, 1, 1});
            return b.Build();
        }();
    }
    // The scene goes first because its render world holds the backend made by the platform, and
    // that backend must not outlive the GL context it draws with.
    void TearDown() override {
        scene.reset();
        platform.reset();
        Fixture::TearDown();
    }
    eng::RenderWorld& world() { return scene->System<eng::RenderWorld>(); }
    // Passes the drawable size on before ticking, since the camera's aspect and screen conversions
    // follow it, then advances the scene by a sixtieth of a second, which also draws the frame.
    void Frame() {
        world().SetScreenSize(platform->DrawableSize());
        scene->Tick(1.0f / 60);
    }
    // Projects the point with the camera and reads the pixel it falls in. Depth is ignored, so the
    // colour is that of whatever covers the pixel, not necessarily of something at that point.
    Color Pixel(Vec3 worldPoint) {
        Vec3 s = camera->WorldToScreenPoint(worldPoint);
        return PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // (x, y) from the bottom-left.
    Color PixelAt(int x, int y) {
        int w = 0, h = 0;
        std::string rgba;
        EXPECT_TRUE(world().Backend().ReadPixels(w, h, rgba));
        // Tested before the buffer is indexed. It also covers a failed read that leaves w and h at
        // 0, when every position counts as outside.
        if (x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
        // Rows in the buffer run from the top, so y is flipped: in a frame of 270 by 480, (35, 35)
        // is in row 444 and starts at byte (444 * 270 + 35) * 4 = 479660. Reading as uint8_t
        // matters where char is signed and 0xff would come out as -1.
        const auto* p = reinterpret_cast<const uint8_t*>(&rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4]);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    void Save(const std::string& name) {
        std::string error;
        std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
        EXPECT_TRUE(eng::SaveScreenshot(world().Backend(), std::string(DICELANE_TEST_OUTPUT_DIR) + "/" + name, error)) << error;
    }
    // All cubes made here share one mesh, which lets those with the same material be drawn
    // together as instances.
    eng::MeshRenderer& AddCube(Vec3 at, const eng::MaterialPtr& m) {
        auto& o = scene->CreateObject("Cube");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<eng::MeshRenderer>(cube, m);
    }

    // Declared ahead of the scene, so that plain member destruction, which runs in reverse order,
    // also ends the scene before the platform.
    std::unique_ptr<eng::SdlPlatform> platform;
    std::unique_ptr<eng::Scene> scene;
    eng::Camera* camera = nullptr;
    eng::MeshPtr cube;
};

// Dominant channel check that tolerates lighting.
void ExpectHue(Color c, char channel, const char* what) {
    float r = c.r, g = c.g, b = c.b;
    SCOPED_TRACE(what);
    SCOPED_TRACE(testing::Message() << "pixel " << r << "," << g << "," << b);
    // The channel must beat both others by more than 0.2, so white, grey and yellow pass for
    // nothing. 0x2040ff is about (0.13, 0.25, 1) and passes as blue. Any letter but 'r' and 'g'
    // asks for blue.
    const bool dominant = channel == 'r'   ? r > g + 0.2f && r > b + 0.2f
                          : channel == 'g' ? g > r + 0.2f && g > b + 0.2f
                                           : b > r + 0.2f && b > g + 0.2f;
    EXPECT_TRUE(dominant);
}

TEST_F(GlesRenderTest, LitMeshesShowTheirMaterialColourWhereTheyStand) {
    auto red = eng::Material::Make("Red", Color::Hex(0xff2020));
    auto blue = eng::Material::Make("Blue", Color::Hex(0x2040ff), eng::Shading::Unlit);
    AddCube({-1.5f, 0, 2}, red);
    AddCube({1.5f, 0, 2}, blue);
    Frame();
    Save("gles_colours.png");
    ExpectHue(Pixel({-1.5f, 0.5f, 2}), 'r', "red cube");
    Color b = Pixel({1.5f, 0.5f, 2});
    EXPECT_NEAR(b.b, 1.0f, 0.02f);  // unlit: exactly its colour
    EXPECT_NEAR(b.r, 0x20 / 255.0f, 0.02f);
    // Between them, the background.
    Color bg = Pixel({0, 0.5f, 2});
    EXPECT_NEAR(bg.r, 0x20 / 255.0f, 0.02f);
    // +x is to the right on screen (the world is not mirrored).
    EXPECT_GT(camera->WorldToScreenPoint({1.5f, 0.5f, 2}).x, camera->WorldToScreenPoint({-1.5f, 0.5f, 2}).x);
}

TEST_F(GlesRenderTest, BlobShadowsDarkenTheGroundUnderTheirCaster) {
    // Unlit white, so anything darker on the floor comes from the shadow and not from lighting.
    auto ground = eng::Material::Make("Ground", Color::White(), eng::Shading::Unlit);
    auto& floor = AddCube({0, -1, 2}, ground);
    // The stretched cube reaches from y = -1 to 0, so its top is the plane the caster stands on.
    floor.GetTransform().SetLocalScale({20, 1, 20});
    auto& caster = AddCube({-1, 0, 2}, eng::Material::Make("Red", Color::Hex(0xff2020)));
    caster.GetTransform().SetLocalScale(eng::Vec3(0.3f));
    caster.SetBlobShadow(2.0f);  // 0.6 units across its middle
    Frame();
    Save("gles_shadow.png");
    // Beside the cube, inside the shadow, the white floor is darker; far away it is white.
    EXPECT_LT(Pixel({-1.35f, 0, 2}).g, 0.85f);
    EXPECT_GT(Pixel({2.0f, 0, 2}).g, 0.97f);
}

TEST_F(GlesRenderTest, DrawCallsStayFlatAsInstancesGrow) {
    auto red = eng::Material::Make("Red", Color::Hex(0xff2020));
    auto green = eng::Material::Make("Green", Color::Hex(0x20ff20));
    int callsAt[2] = {0, 0};
    int round = 0;
    for (int count : {10, 400}) {
        // The registry is the counter: the second round keeps the first 10 cubes and adds 390.
        // Colours alternate, so batches cannot come from creation order alone.
        while (static_cast<int>(world().MeshRenderers().size()) < count) {
            int i = static_cast<int>(world().MeshRenderers().size());
            AddCube({(i % 20) * 0.3f - 3, 0, (i / 20) * 0.3f}, i % 2 ? red : green).GetGameObject().GetTransform().SetLocalScale(Vec3(0.2f));
        }
        Frame();
        callsAt[round++] = world().Stats().drawCalls;
        EXPECT_EQ(world().Stats().instances, count);
    }
    EXPECT_EQ(callsAt[0], 2);  // one per material; no shadows, lines or particles here
    EXPECT_EQ(callsAt[1], callsAt[0]);
    // A private material copy is its own batch.
    world().MeshRenderers()[0]->GetMaterial().SetColor(Color::Hex(0xffffff));
    Frame();
    // The copy is a third batch, while the other 399 cubes stay in their two.
    EXPECT_EQ(world().Stats().drawCalls, 3);
}

TEST_F(GlesRenderTest, SkinnedFiguresMoveTheirBonesOnTheGpu) {
    // A bar made of two bones: the upper half swings 90 degrees sideways in clip "swing".
    auto rig = std::make_shared<eng::Rig>("Bar", std::vector<eng::RigBone>{{"low", -1, {0, 0, 0}}, {"high", 0, {0, 1, 0}}});
    // The clip ignores time and shows the full swing at once: -90 degrees about z carries the tip
    // from (0, 2) round the joint at (0, 1) to (1, 1).
    rig->AddClip("swing", [](float, eng::Pose& p) { p.rotation[1] = eng::AngleAxis(-90, {0, 0, 1}); });
    eng::MeshBuilder b("Bar");
    b.SetBone(0).Box({0, 0.5f, 0}, {0.4f, 1, 0.4f});
    b.SetBone(1).Box({0, 1.5f, 0}, {0.4f, 1, 0.4f});
    auto mesh = b.Build();
    auto mat = eng::Material::Make("White", Color::White(), eng::Shading::Unlit);
    auto& o = scene->CreateObject("Figure");
    o.GetTransform().SetPosition({0, 0, 2});
    auto& r = o.AddComponent<eng::SkinnedMeshRenderer>(mesh, rig, mat);
    // The rig has no clip of this name, which leaves it in its rest pose.
    r.SetFallbackState("idle");
    Frame();
    EXPECT_GT(Pixel({0, 1.6f, 2}).r, 0.9f);   // upright
    EXPECT_LT(Pixel({0.6f, 1.0f, 2}).r, 0.5f);
    r.SetFallbackState("swing");
    // Without this the frame, only 1/60 s later, could still show a mix of both poses.
    r.SetBlendTime(0);
    Frame();
    Save("gles_skinned.png");
    EXPECT_LT(Pixel({0, 1.7f, 2}).r, 0.5f);   // swung to +x: seen at x = 0.5 .. 1 at height 1
    EXPECT_GT(Pixel({0.6f, 1.0f, 2}).r, 0.9f);
}

TEST_F(GlesRenderTest, LinesDotsParticlesAndTheOverlayAreDrawn) {
    auto& lineObj = scene->CreateObject("Line");
    auto& line = lineObj.AddComponent<eng::LineRenderer>();
    std::vector<Vec3> pts = {{-3, 0.5f, 1}, {3, 0.5f, 1}};
    line.SetPositions(pts);
    line.SetWidth(0.3f);
    line.SetColor(Color::Hex(0x00ff00));
    auto& dotsObj = scene->CreateObject("Dots");
    auto& dots = dotsObj.AddComponent<eng::LineRenderer>();
    std::vector<Vec3> dp = {{-3, 2.5f, 3}, {3, 2.5f, 3}};
    dots.SetPositions(dp);
    dots.SetWidth(0.4f);
    dots.SetDotted(true, 1.0f);
    dots.SetColor(Color::Hex(0xffff00));
    auto& puff = scene->CreateObject("Puff");
    puff.GetTransform().SetPosition({0, 3, -2});
    auto& ps = puff.AddComponent<eng::ParticleSystem>(eng::ParticleSystemDef{
        .startSpeedMin = 0, .startSpeedMax = 0, .startSizeMin = 1, .startSizeMax = 1, .startColor = Color::Hex(0xff00ff),
        .burstCount = 1, .shapeRadius = 0});
    ps.Play();

    struct Panel : eng::OverlaySource {
        void PaintOverlay(eng::DrawList2D& list, eng::Vec2) override {
            list.Rect({10, 10}, {110, 60}, Color::Hex(0x0000ff), 12);
        }
    } panel;
    // The world uses the pointer until RemoveOverlay, and the scene outlives the test body, so the
    // panel must be removed before it goes out of scope.
    world().AddOverlay(&panel);
    Frame();
    Save("gles_lines_particles_overlay.png");
    world().RemoveOverlay(&panel);

    ExpectHue(Pixel({0.2f, 0.5f, 1}), 'g', "ribbon");
    Color dot = Pixel({0, 2.5f, 3});  // a dot sits at every metre from the start: x = 0 is one
    EXPECT_GT(dot.r, 0.6f);
    EXPECT_GT(dot.g, 0.6f);
    // Dots 0.4 wide at x = 0 and 1 reach up to 0.2 and start again at 0.8, leaving 0.5 clear.
    EXPECT_LT(Pixel({0.5f, 2.5f, 3}).g, 0.3f);  // between dots
    Color p = Pixel({0, 3, -2});
    EXPECT_GT(p.r, 0.4f);
    EXPECT_GT(p.b, 0.4f);
    EXPECT_LT(p.g, 0.2f);
    ExpectHue(PixelAt(60, 35), 'b', "overlay rectangle");
    // The rounded corner leaves the very corner pixel uncovered.
    EXPECT_LT(PixelAt(10, 10).b, 0.3f);
}

TEST_F(GlesRenderTest, LinesThroughAPointAtInfinityDrawNothing) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (bool dotted : {false, true}) {
        for (Vec3 end : {Vec3(0, 0, inf), Vec3(nan, 0.5f, 3)}) {
            SCOPED_TRACE(testing::Message() << (dotted ? "dotted" : "ribbon") << " to " << end.x << "," << end.z);
            auto& obj = scene->CreateObject("Line");
            auto& line = obj.AddComponent<eng::LineRenderer>();
            const std::vector<Vec3> pts = {{0, 0.5f, 0}, end};
            line.SetPositions(pts);
            line.SetDotted(dotted, 1.0f);
            Frame();
            EXPECT_EQ(world().Stats().drawCalls, 0);
            // The extra frame lets the destroyed line go, so that the next case counts only its
            // own.
            scene->Destroy(obj);
            Frame();
        }
    }
}

TEST_F(GlesRenderTest, AnImageQuadWithoutATextureIsNotTintedByItsNeighbours) {
    auto red = std::make_shared<eng::Texture>("Red", 2, 2);
    red->Fill(Color::Hex(0xff0000));
    struct Panel : eng::OverlaySource {
        const eng::Texture* texture = nullptr;
        void PaintOverlay(eng::DrawList2D& list, eng::Vec2) override {
            // The order matters: quads with no texture sit between two that use the red one, so a
            // texture left bound would show on them, and the last quad must get its texture back.
            list.Image({10, 10}, {60, 60}, texture);
            list.Image({70, 10}, {120, 60}, nullptr);            // white
            list.Rect({130, 10}, {180, 60}, Color::Hex(0x00ff00));  // solid quads join any run
            list.Glyph({190, 10}, {240, 60}, nullptr, {0, 0, 1, 1}, Color::Hex(0x0000ff));
            list.Image({10, 70}, {60, 120}, texture);
        }
    } panel;
    panel.texture = red.get();
    world().AddOverlay(&panel);
    Frame();
    Save("gles_overlay_untextured.png");
    world().RemoveOverlay(&panel);
    ExpectHue(PixelAt(35, 35), 'r', "textured image");
    const Color white = PixelAt(95, 35);
    EXPECT_GT(white.r, 0.98f);
    EXPECT_GT(white.g, 0.98f);
    EXPECT_GT(white.b, 0.98f);
    ExpectHue(PixelAt(155, 35), 'g', "solid rectangle");
    ExpectHue(PixelAt(215, 35), 'b', "glyph without an atlas");
    ExpectHue(PixelAt(35, 95), 'r', "textured image after them");
}

TEST_F(GlesRenderTest, AMipmappedImageDrawnSmallShowsTheMeanOfItsPixels) {
    // Red and blue columns: drawn far smaller than it is, every smaller level is their mean, purple.
    // A level missing leaves the texture incomplete (black); one made from the wrong texels, red or blue.
    auto stripes = std::make_shared<eng::Texture>("Stripes", 48, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) stripes->SetPixel(x, y, Color::Hex(x % 2 ? 0x0000ff : 0xff0000));
    stripes->SetMipmaps(true);
    struct Panel : eng::OverlaySource {
        const eng::Texture* texture = nullptr;
        void PaintOverlay(eng::DrawList2D& list, eng::Vec2) override {
            // One pixel per texel: screen x = 20 is column 10, even and red, and x = 21 is column
            // 11, blue.
            list.Image({10, 10}, {58, 50}, texture);  // as it is
            list.Image({70, 10}, {76, 15}, texture);  // an eighth of its size
        }
    } panel;
    panel.texture = stripes.get();
    world().AddOverlay(&panel);
    Frame();
    world().RemoveOverlay(&panel);
    const Color small = PixelAt(73, 12);
    // The 6 by 5 quad matches the third halving: 48x40, 24x20, 12x10, 6x5. Averaging equal shares
    // of (1, 0, 0) and (0, 0, 1) gives (0.5, 0, 0.5).
    EXPECT_NEAR(small.r, 0.5f, 0.02f);
    EXPECT_NEAR(small.g, 0.0f, 0.02f);
    EXPECT_NEAR(small.b, 0.5f, 0.02f);
    ExpectHue(PixelAt(20, 30), 'r', "a red column at full size");
    ExpectHue(PixelAt(21, 30), 'b', "the blue one beside it");
}

TEST_F(GlesRenderTest, ViewportRectanglesAreKeptOnTheScreenAndEmptyOnesDrawNothing) {
    // The main camera sees layer 0 on blue; an inset camera sees only a red cube on layer 3 on green.
    camera->SetBackgroundColor(Color::Hex(0x0000ff));
    // The cube is put on layer 3, so this camera never draws it and a draw call can only be the
    // inset's.
    camera->SetCullingMask(1u << 0);
    auto& insetObj = scene->CreateObject("Inset");
    insetObj.GetTransform().SetPosition({0, 0.5f, -5});
    auto& inset = insetObj.AddComponent<eng::Camera>();
    inset.SetDepth(1);
    inset.SetBackgroundColor(Color::Hex(0x00ff00));
    inset.SetCullingMask(1u << 3);
    auto& target = AddCube({0, 0, 0}, eng::Material::Make("Red", Color::Hex(0xff0000), eng::Shading::Unlit));
    target.GetGameObject().SetLayer(3);
    // Rectangles are x, y, width, height as fractions of the screen. Keeping one on the screen
    // clamps its edges rather than just its corner: {-0.5, 0, 1, 1} ends at x = 0.5, so it becomes
    // {0, 0, 0.5, 1}.
    struct Case {
        eng::Vec4 rect;
        eng::Vec4 kept;
        bool drawn;
    } cases[] = {
        {{-0.5f, 0, 1, 1}, {0, 0, 0.5f, 1}, true},      // half off the left edge: the left half
        {{0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, true},
        {{0.5f, 0, -0.5f, 1}, {0.5f, 0, 0, 1}, false},  // a negative width
        {{0, 1, 1, -1}, {0, 1, 1, 0}, false},
        {{1.5f, 0, 0.5f, 1}, {1, 0, 0, 1}, false},      // wholly off the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.x << "," << c.rect.y << "," << c.rect.z << "," << c.rect.w);
        inset.SetViewportRect(c.rect);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(inset.ViewportRect()[k], c.kept[k]) << k;
        Frame();
        if (c.drawn) {
            // The cube is in the middle of the inset's view; the inset's corners show its green.
            const Vec3 centre = inset.WorldToScreenPoint({0, 0.5f, 0});
            // For the second case the centre is (0.5 + 0.25) * 270 = 202.5 across and (0.5 + 0.25)
            // * 480 = 360 up.
            EXPECT_NEAR(centre.x, (c.kept.x + c.kept.z / 2) * 270, 1);
            EXPECT_NEAR(centre.y, (c.kept.y + c.kept.w / 2) * 480, 1);
            ExpectHue(PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y)), 'r', "the inset's cube");
            ExpectHue(PixelAt(static_cast<int>(c.kept.x * 270) + 2, static_cast<int>(c.kept.y * 480) + 2), 'g', "the inset");
            EXPECT_EQ(world().Stats().drawCalls, 1);
        } else {
            for (eng::Vec2 at : {eng::Vec2(5, 5), eng::Vec2(135, 240), eng::Vec2(265, 475)})
                ExpectHue(PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), 'b', "the main camera");
            EXPECT_EQ(world().Stats().drawCalls, 0);
        }
    }
    // Where no camera draws, the screen is cleared rather than left with the last frame.
    camera->SetViewportRect({0, 0, 0.5f, 1});
    // The inset still has the empty rectangle of the last case, so no camera covers x from 135 on.
    Frame();
    ExpectHue(PixelAt(60, 240), 'b', "the main camera's half");
    EXPECT_LT(PixelAt(200, 240).b, 0.2f);
}

TEST_F(GlesRenderTest, ALostContextIsRebuiltFromTheCpuCopies) {
    auto red = eng::Material::Make("Red", Color::Hex(0xff2020), eng::Shading::Unlit);
    AddCube({0, 0, 2}, red);
    Frame();
    EXPECT_GT(Pixel({0, 0.5f, 2}).r, 0.9f);
    ASSERT_TRUE(platform->RecreateContext());
    // Taking the flag clears it, so one reset is reported once.
    EXPECT_TRUE(platform->TakeContextReset());
    EXPECT_FALSE(platform->TakeContextReset());
    // Tells the backend that its GL objects are gone, so the next frame has to upload again what
    // it draws.
    world().Backend().OnContextLost();
    Frame();
    EXPECT_GT(Pixel({0, 0.5f, 2}).r, 0.9f);
    EXPECT_EQ(world().Stats().drawCalls, 1);
}

TEST_F(GlesRenderTest, ANewContextNobodyReportedIsNoticedByTheBackendItself) {
    // Whatever drives the frames (a loop that never asks the platform), the next frame draws.
    auto red = eng::Material::Make("Red", Color::Hex(0xff2020), eng::Shading::Unlit);
    AddCube({0, 0, 2}, red);
    auto tex = std::make_shared<eng::Texture>("Blue", 2, 2);
    tex->Fill(Color::Hex(0x2040ff));
    struct Panel : eng::OverlaySource {
        const eng::Texture* texture = nullptr;
        void PaintOverlay(eng::DrawList2D& list, eng::Vec2) override { list.Image({10, 10}, {60, 60}, texture); }
    } panel;
    panel.texture = tex.get();
    world().AddOverlay(&panel);
    Frame();
    // The test passes no reset on to the backend, and the second round shows that noticing works
    // again after a first rebuild.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(platform->RecreateContext());
        Frame();
        EXPECT_GT(Pixel({0, 0.5f, 2}).r, 0.9f);
        ExpectHue(PixelAt(35, 35), 'b', "textured overlay quad");
        EXPECT_EQ(world().Stats().drawCalls, 2);
    }
    world().RemoveOverlay(&panel);
}

}  // namespace
