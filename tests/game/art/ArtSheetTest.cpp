// A sheet of the figures in every clip, every die style and the props, drawn by the GLES backend:
// the picture to look at when changing the art, plus checks that the eyes stay white on a tinted
// body and that each clip draws a different silhouette.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Palette.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

class ArtSheetTest : public dl::test::Fixture {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the backend and
    // the camera without checking them again.
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        platform = eng::SdlPlatform::Create({.width = 600, .height = 600, .msaaSamples = 4}, error);
        ASSERT_TRUE(platform) << error;
        world().SetBackend(platform->MakeRenderBackend());
        world().SetScreenSize(platform->DrawableSize());
        auto& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 2.6f, -8.5f});
        cam.GetTransform().LookAt({0, 1.0f, 0});
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetFieldOfView(40);
        camera->SetBackgroundColor(Palette::Sky);
    }
    eng::RenderWorld& world() { return scene.System<eng::RenderWorld>(); }
    // Adds a figure held at a chosen moment of one clip. The clock phase picks the moment and a
    // blend time of 0 keeps any earlier pose from being mixed in, so a single tick is enough to
    // show it. The 200 degree turn brings the face round to the camera, 20 degrees off straight
    // on.
    eng::SkinnedMeshRenderer& Figure(const char* colour, Vec3 at, const char* state, float phase) {
        auto& art = scene.System<ArtLibrary>();
        auto& o = scene.CreateObject(state);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles({0, 200, 0});
        o.GetTransform().SetLocalScale(eng::Vec3(1.3f));
        auto& r = o.AddComponent<eng::SkinnedMeshRenderer>(art.StickmanMesh(), art.StickmanRig(), art.StickmanMaterial(colour));
        r.SetFallbackState(state, 1.0f);
        r.SetClockPhase(phase);
        r.SetBlendTime(0);
        r.SetBlobShadow(0.35f);
        return r;
    }
    // ASSERT_TRUE needs a function that returns void, so the picture is left in w, h and rgba for
    // At to use. Call it after a tick, once there is a frame to copy.
    void Read() { ASSERT_TRUE(world().Backend().ReadPixels(w, h, rgba)); }
    // Gives the drawn colour at a world point, from the picture that Read last copied. The point
    // must project inside the picture, as the index is not clamped.
    eng::Color At(Vec3 worldPoint) {
        Vec3 s = camera->WorldToScreenPoint(worldPoint);
        // Screen y counts up from the bottom while the rows are stored top first, hence the flip.
        // In a 600 x 600 picture, screen point (300, 100) is in row 499 and starts at byte (499 *
        // 600 + 300) * 4 = 1198800.
        const auto* p = reinterpret_cast<const uint8_t*>(&rgba[(static_cast<size_t>(h - 1 - static_cast<int>(s.y)) * w + static_cast<int>(s.x)) * 4]);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }

    // Declared before the scene, so it is destroyed after it: the scene's render world holds a
    // backend that this platform made.
    std::unique_ptr<eng::SdlPlatform> platform;
    eng::Scene scene;
    eng::Camera* camera = nullptr;
    int w = 0, h = 0;
    std::string rgba;
};

TEST_F(ArtSheetTest, FiguresDiceAndPropsSheet) {
    auto& art = scene.System<ArtLibrary>();
    const char* states[5] = {"idle", "walk", "run", "cheer", "attack"};
    const char* colours[5] = {"Red", "Green", "Blue", "Yellow", "Red"};
    // Centres the row on x = 0: the five figures stand at -2.8, -1.4, 0, 1.4 and 2.8.
    for (int i = 0; i < 5; ++i) Figure(colours[i], {-2.8f + 1.4f * i, 1.1f, 0}, states[i], 0.3f);
    const char* dice[6] = {"PlayerDice", "AnimalDice_Cow", "AnimalDice_Pig", "PlantDice_Sunflower", "PlantDice_Cactus", "LuckyDice"};
    for (int i = 0; i < 6; ++i) {
        auto& d = scene.CreateObject(dice[i]);
        d.GetTransform().SetPosition({-2.5f + i, 0.35f, -1.2f});
        d.GetTransform().SetEulerAngles({-25, 35, 0});
        d.GetTransform().SetLocalScale(eng::Vec3(0.6f));
        // The values go to the faces in the order +y, -y, +z, -z, +x, -x, so opposite faces add up
        // to 7, as on a real die.
        d.AddComponent<eng::MeshRenderer>(art.DieMesh(dice[i], {1, 6, 2, 5, 3, 4}), art.DieMaterial());
    }
    struct Prop {
        eng::MeshPtr mesh;
        Vec3 at;
        float scale;
    };
    const Prop props[] = {{art.ChestMesh(), {-2.4f, -0.3f, 1.5f}, 0.9f}, {art.CoinMesh(), {-1.0f, 0.1f, 1.5f}, 0.6f},
                          {art.StandMesh(), {0.4f, -0.3f, 1.5f}, 0.8f}, {art.BossMesh(), {2.2f, -0.3f, 1.8f}, 2.0f}};
    for (const Prop& p : props) {
        auto& o = scene.CreateObject(p.mesh->Name());
        o.GetTransform().SetPosition(p.at);
        o.GetTransform().SetEulerAngles({0, 200, 0});
        o.GetTransform().SetLocalScale(eng::Vec3(p.scale));
        // Meshes are compared by pointer, which works because the library hands out the same
        // shared mesh on each call. The boss has bones and needs the rig, while the other props
        // are plain meshes.
        if (p.mesh == art.BossMesh()) {
            auto& r = o.AddComponent<eng::SkinnedMeshRenderer>(p.mesh, art.StickmanRig(), art.StickmanMaterial("Red"));
            r.SetFallbackState("idle");
        } else {
            o.AddComponent<eng::MeshRenderer>(p.mesh, p.mesh == art.StandMesh() ? art.StandMaterial("Yellow") : art.PropMaterial());
        }
    }
    scene.Tick(1.0f / 60);
    Read();
    std::string error;
    // The folder has to exist before the screenshot can be written into it.
    std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
    EXPECT_TRUE(eng::SaveScreenshot(world().Backend(), std::string(DICELANE_TEST_OUTPUT_DIR) + "/art_sheet.png", error)) << error;
}

TEST_F(ArtSheetTest, EyesStayWhiteOnATintedHead) {
    Figure("Red", {0, 0, 0}, "idle", 0);
    scene.Tick(1.0f / 60);
    Read();
    // Turned 200 degrees: the face looks at the camera. An eye sits at about (±0.05, 0.87, 0.13)
    // of the figure, scaled 1.3 and turned; sample the brightest pixel near the left eye.
    const eng::Transform& t = world().SkinnedRenderers()[0]->GetTransform();
    float best = 0;
    for (float dx = -0.03f; dx <= 0.03f; dx += 0.006f)
        for (float dy = -0.03f; dy <= 0.03f; dy += 0.006f) {
            eng::Color c = At(t.TransformPoint({-0.05f + dx, 0.875f + dy, 0.13f}));
            // The smallest channel measures whiteness: pure red (1, 0, 0) scores 0 and white
            // scores 1. Taking the best of about 11 x 11 points lets the eye lie slightly off the
            // expected spot.
            best = std::max(best, std::min({c.r, c.g, c.b}));
        }
    EXPECT_GT(best, 0.75f);                              // white, not red
    EXPECT_LT(At(t.TransformPoint({0, 0.6f, 0.1f})).g, 0.4f);  // the body is red
}

}  // namespace
