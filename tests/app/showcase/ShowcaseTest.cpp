// The showcase as a player would see it: it renders, each colour's unit shows its colour, the UI
// text is drawn, and a click on the button goes SDL event → platform → UI event system → button.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/showcase/Showcase.h"
#include "engine/core/Scene.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Each test calls Open() with the parts of the showcase it needs, runs frames, then calls Read()
// to copy the picture into w, h and rgba. At() looks only at that copy, so a change in the scene
// shows up there after another frame and another Read().
class ShowcaseTest : public dl::test::Fixture {
protected:
    void Open(const ShowcaseOptions& options) {
        std::string error;
        platform = eng::SdlPlatform::Create({.width = 540, .height = 960, .msaaSamples = 0}, error);
        ASSERT_TRUE(platform) << error;
        // Drops the events that opening the window queued, so they do not mix with the clicks a
        // test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        scene = std::make_unique<eng::Scene>(7);
        scene->System<eng::RenderWorld>().SetBackend(platform->MakeRenderBackend());
        info = BuildShowcase(*scene, options);
        loop = std::make_unique<eng::GameLoop>(*platform, *scene);
        loop->SetScreenSizeListener([this](Vec2 s) { scene->System<eng::CanvasSystem>().SetScreenSize(s); });
    }
    // Taken down in the reverse of the order they were made: the loop was given the scene and the
    // platform, and the scene draws with a backend that came from the platform.
    void TearDown() override {
        loop.reset();
        scene.reset();
        platform.reset();
        Fixture::TearDown();
    }
    void Frames(int n) {
        // A fatal assertion leaves only this helper; the calling test goes on with its next line.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(loop->Step());
    }
    void Read() {
        ASSERT_TRUE(scene->System<eng::RenderWorld>().Backend().ReadPixels(w, h, rgba));
    }
    // Takes pixels from the bottom-left, while rgba holds its top row first, hence the flip: in an
    // image 960 high, y 0 reads row 959. A point outside the image gives Color::Clear() instead of
    // reading past the buffer, and the stored alpha is ignored.
    Color At(Vec2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
        const auto* px = reinterpret_cast<const uint8_t*>(&rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4]);
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }
    void Save(const std::string& name) {
        std::string error;
        std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
        EXPECT_TRUE(eng::SaveScreenshot(scene->System<eng::RenderWorld>().Backend(),
                                        std::string(DICELANE_TEST_OUTPUT_DIR) + "/" + name, error))
            << error;
    }
    // Screen centre of a UI element, pixels from the bottom-left.
    static Vec2 Centre(const eng::GameObject& element) {
        // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre: (100, 200) and (300,
        // 260) give (200, 230).
        Vec3 c[4];
        element.GetComponent<eng::RectTransform>()->GetWorldCorners(c);
        return Vec2(c[0] + c[2]) * 0.5f;
    }
    void Click(Vec2 screen) {
        // Window points have their origin at the top-left.
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(screen.x);
        // The height comes from the last Read(), so a test must read once before it clicks. With h
        // at 960, a point 200 above the bottom becomes window y 760.
        e.button.y = static_cast<int>(h - screen.y);
        SDL_PushEvent(&e);
        // The same event is reused with only its type changed, so the release lands exactly where
        // the press did.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<eng::SdlPlatform> platform;
    std::unique_ptr<eng::Scene> scene;
    std::unique_ptr<eng::GameLoop> loop;
    ShowcaseInfo info;
    int w = 0, h = 0;
    std::string rgba;
};

TEST_F(ShowcaseTest, TheFullShowcaseRendersWithFewDrawCalls) {
    Open({});
    Frames(40);
    Read();
    Save("showcase.png");
    const auto stats = scene->System<eng::RenderWorld>().Stats();
    EXPECT_GT(stats.instances, 100);  // tiles, walls, units, dice, props
    EXPECT_GT(stats.quads2D, 10);     // the HUD
    // Instanced: far fewer calls than things drawn.
    EXPECT_LT(stats.drawCalls, 40);
    // The sky is at the top corners, under the HUD's margin.
    Color sky = At({3, static_cast<float>(h) - 3});
    // The sample is 3 pixels in from the left and at y = h - 3, which At() turns into row 2 of the
    // image.
    EXPECT_GT(sky.b, 0.8f);
}

TEST_F(ShowcaseTest, EachColoursUnitShowsItsColourWhereItStands) {
    // The crowd, dice, HUD and effects are off so that they cannot cover the units being sampled.
    Open({.crowd = 0, .physicsDice = false, .hud = false, .effects = false});
    Frames(5);
    Read();
    Save("showcase_colours.png");
    const char* names[4] = {"Red", "Green", "Blue", "Yellow"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        // The names, the reference units and the cases below share one index, so all three must
        // keep the order red, green, blue, yellow.
        eng::GameObject* unit = info.referenceUnits[static_cast<size_t>(i)];
        ASSERT_NE(unit, nullptr);
        // The chest, half way up the figure.
        const float height = unit->GetTransform().LossyScale().y;
        // The offset grows with the unit's scale: at a scale of 2 the sample lies 1.16 above its
        // feet.
        Vec3 s = info.camera->WorldToScreenPoint(unit->GetTransform().Position() + Vec3(0, 0.58f * height, 0));
        Color c = At({s.x, s.y});
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        // Bounds on the channels rather than exact values, so shading may shift a colour somewhat.
        // Blue leaves the green channel open.
        switch (i) {
            case 0: EXPECT_TRUE(c.r > 0.6f && c.g < 0.45f && c.b < 0.45f); break;
            case 1: EXPECT_TRUE(c.g > 0.55f && c.r < 0.45f && c.b < 0.5f); break;
            case 2: EXPECT_TRUE(c.b > 0.65f && c.r < 0.4f); break;
            case 3: EXPECT_TRUE(c.r > 0.65f && c.g > 0.5f && c.b < 0.35f); break;
        }
    }
}

TEST_F(ShowcaseTest, TheTitleTextIsDrawnOverItsPanel) {
    Open({.crowd = 0, .physicsDice = false, .effects = false});
    Frames(3);
    Read();
    // The title's box holds white glyph pixels and dark panel pixels.
    Vec3 c[4];
    info.title->GetGameObject().GetComponent<eng::RectTransform>()->GetWorldCorners(c);
    // Counts in the last picture read, so the same lambda gives a new answer after the second
    // Read().
    auto countWhite = [&] {
        int white = 0;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
                Color p = At({static_cast<float>(x), static_cast<float>(y)});
                if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) ++white;
            }
        return white;
    };
    const int withText = countWhite();
    // Emptying the text leaves the panel in place, so the drop in white pixels is owed to the
    // glyphs. The frame and the read that follow are needed before the change can be seen.
    info.title->text = "";
    Frames(1);
    Read();
    const int without = countWhite();
    EXPECT_GT(withText, 300);  // "LEVEL 3" at 72 canvas units is a few hundred pixels of ink
    // A few white pixels may stay: with 400 counted before, at most 39 may remain.
    EXPECT_LT(without, withText / 10);
}

TEST_F(ShowcaseTest, AClickOnTheButtonGoesThroughThePlatformToTheButton) {
    Open({.crowd = 0, .physicsDice = false, .effects = false});
    Frames(2);
    // Needed before Click(), which uses the height stored here.
    Read();
    ASSERT_NE(info.spawnButton, nullptr);
    const size_t unitsBefore = scene->System<eng::RenderWorld>().SkinnedRenderers().size();
    Vec2 button = Centre(info.spawnButton->GetGameObject());
    Click(button);
    // Press and release are both waiting in the queue, and a single step has to turn them into one
    // click.
    Frames(1);
    EXPECT_EQ(*info.spawnClicks, 1);
    EXPECT_EQ(info.spawnCount->text, "Spawned 1");
    // One click adds three skinned renderers, so the count is compared with the one taken before
    // it.
    EXPECT_EQ(scene->System<eng::RenderWorld>().SkinnedRenderers().size(), unitsBefore + 3);
    // A click well away from it does nothing.
    Click({button.x, button.y + 400});
    // The second click lands 400 pixels higher, and the counter has to stay at 1.
    Frames(1);
    EXPECT_EQ(*info.spawnClicks, 1);
    Frames(20);
    Save("showcase_after_click.png");
}

}  // namespace
