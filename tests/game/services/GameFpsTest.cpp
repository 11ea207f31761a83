// The frame-rate text: the authored text during the first second, then "FPS:" and the whole
// frames per second since the first frame, refreshed every frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/services/GameFps.h"
#include "tests/support/Fixture.h"

namespace {

using GameFpsTest = dl::test::Fixture;

struct FpsCase {
    const char* name;
    std::vector<float> frames;  // frame durations in seconds
    std::string shown;          // the text after the last frame
};

TEST_F(GameFpsTest, ShowsTheWholeRateSinceTheFirstFrameOnceASecondHasPassed) {
    // Quarter seconds add up exactly: after four frames exactly one second has passed, which is
    // not yet more than one.
    const std::vector<FpsCase> cases = {
        {"four quarter seconds", {0.25f, 0.25f, 0.25f, 0.25f}, "authored"},
        {"a fifth", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, "FPS:4"},
        {"a long frame counts its time, not a rate of its own", {0.5f, 0.25f, 0.5f}, "FPS:2"},
        {"the average since the first frame, not the last second's",
         {1.0f, 0.25f, 0.25f, 0.25f, 0.25f},
         "FPS:2"},
    };
    for (const FpsCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scene scene;
        auto& obj = scene.CreateObject("Fps");
        auto& text = obj.AddComponent<eng::Text>();
        text.text = "authored";
        obj.AddComponent<GameFps>().FPSText = &text;
        for (float dt : c.frames) scene.Tick(dt);
        EXPECT_EQ(text.text, c.shown);
    }
}

TEST_F(GameFpsTest, ASteadySixtyAFrameShowsSixtyOrJustBelowEveryFrameAfterTheFirstSecond) {
    eng::Scene scene;
    auto& obj = scene.CreateObject("Fps");
    auto& text = obj.AddComponent<eng::Text>();
    text.text = "FPS";
    obj.AddComponent<GameFps>().FPSText = &text;
    for (int f = 1; f <= 59; ++f) scene.Tick(1 / 60.0f);
    EXPECT_EQ(text.text, "FPS") << "the first second keeps the authored text";
    for (int f = 0; f < 3; ++f) scene.Tick(1 / 60.0f);
    for (int f = 0; f < 120; ++f) {
        text.text = "";
        scene.Tick(1 / 60.0f);
        ASSERT_TRUE(text.text == "FPS:60" || text.text == "FPS:59") << text.text << " at frame " << f;
    }
    // A paused game still draws its frames: the rate is of real time.
    scene.GetTime().timeScale = 0;
    scene.Tick(1 / 60.0f);
    EXPECT_TRUE(text.text == "FPS:60" || text.text == "FPS:59") << text.text;
}

}  // namespace
