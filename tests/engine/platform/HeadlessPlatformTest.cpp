// The headless platform and the frame loop: injected pointer events reach the frame that follows,
// one finger at a time; the background stops the simulation; screen size changes are announced.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/core/PointerEvent.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/Fixture.h"

namespace {

using eng::PointerPhase;

// Records what the UI would see in its input step.
struct InputSpy : eng::SceneSystem {
    explicit InputSpy(eng::Scene& s) : scene(s) {}
    void OnInput() override {
        for (const auto& e : scene.System<eng::PointerInput>().Events()) seen.push_back(e);
    }
    eng::Scene& scene;
    std::vector<eng::PointerEvent> seen;
};

class HeadlessPlatformTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
    eng::HeadlessPlatform platform{eng::PlatformConfig{.width = 300, .height = 600, .headlessFrameTime = 0.02f}};
    eng::GameLoop loop{platform, scene};
};

TEST_F(HeadlessPlatformTest, InjectedPointerEventsReachTheNextFrameOnceAndInOrder) {
    auto& spy = scene.System<InputSpy>();
    platform.InjectPointer({0, PointerPhase::Down, {10, 20}});
    platform.InjectPointer({0, PointerPhase::Move, {15, 40}});
    EXPECT_TRUE(spy.seen.empty());
    ASSERT_TRUE(loop.Step());
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(spy.seen[1].position, eng::Vec2(15, 40));
    EXPECT_TRUE(scene.System<eng::PointerInput>().IsDown());
    // Emptied after the frame: the next frame sees nothing new.
    loop.Step();
    EXPECT_EQ(spy.seen.size(), 2u);
    platform.InjectPointer({0, PointerPhase::Up, {15, 40}});
    loop.Step();
    EXPECT_EQ(spy.seen.size(), 3u);
    EXPECT_FALSE(scene.System<eng::PointerInput>().IsDown());
}

TEST_F(HeadlessPlatformTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
    auto& spy = scene.System<InputSpy>();
    platform.InjectPointer({3, PointerPhase::Down, {1, 1}});
    platform.InjectPointer({4, PointerPhase::Down, {2, 2}});
    platform.InjectPointer({4, PointerPhase::Move, {3, 3}});
    platform.InjectPointer({3, PointerPhase::Move, {4, 4}});
    platform.InjectPointer({4, PointerPhase::Up, {3, 3}});
    platform.InjectPointer({3, PointerPhase::Up, {4, 4}});
    platform.InjectPointer({4, PointerPhase::Down, {5, 5}});  // now it may go down
    loop.Step();
    ASSERT_EQ(spy.seen.size(), 4u);
    for (const auto& e : spy.seen) EXPECT_EQ(e.id, 0);  // one finger is pointer 0
    EXPECT_EQ(spy.seen[1].position, eng::Vec2(4, 4));
    EXPECT_EQ(spy.seen[3].position, eng::Vec2(5, 5));
}

TEST_F(HeadlessPlatformTest, AFingerKeepsTheIdOfItsDownWhenTheMultiTouchWishChanges) {
    auto& spy = scene.System<InputSpy>();
    auto& input = scene.System<eng::PointerInput>();
    struct Step {
        bool multiTouch;  // the wish at this frame's events
        eng::PointerEvent in;
        int out;          // the id it arrives with; -1: dropped
    } steps[] = {
        {false, {3, PointerPhase::Down, {1, 1}}, 0},
        {true, {3, PointerPhase::Move, {2, 2}}, 0},
        {true, {4, PointerPhase::Down, {3, 3}}, 4},
        {true, {3, PointerPhase::Up, {2, 2}}, 0},
        {false, {4, PointerPhase::Move, {4, 4}}, 4},
        {false, {4, PointerPhase::Cancel, {4, 4}}, 4},
        {false, {4, PointerPhase::Move, {4, 4}}, -1},  // lifted: no more of it
        // Every finger was let go, so a tap goes through, one finger or many.
        {false, {5, PointerPhase::Down, {5, 5}}, 0},
        {false, {5, PointerPhase::Up, {5, 5}}, 0},
        {true, {6, PointerPhase::Down, {6, 6}}, 6},
        {true, {6, PointerPhase::Up, {6, 6}}, 6},
        {false, {7, PointerPhase::Down, {7, 7}}, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        input.SetMultiTouchWanted(steps[i].multiTouch);
        spy.seen.clear();
        platform.InjectPointer(steps[i].in);
        loop.Step();
        if (steps[i].out < 0) {
            EXPECT_TRUE(spy.seen.empty());
            continue;
        }
        ASSERT_EQ(spy.seen.size(), 1u);
        EXPECT_EQ(spy.seen[0].phase, steps[i].in.phase);
        EXPECT_EQ(spy.seen[0].id, steps[i].out);
    }
}

// The UI asks for every finger through the scene's pointer input (its event system does so in each
// input step); the headless platform follows that wish as the device one does.
TEST_F(HeadlessPlatformTest, EveryFingerKeepsItsIdWhileTheUIWantsMultiTouch) {
    auto& spy = scene.System<InputSpy>();
    scene.System<eng::PointerInput>().SetMultiTouchWanted(true);
    platform.InjectPointer({3, PointerPhase::Down, {1, 1}});
    platform.InjectPointer({4, PointerPhase::Down, {2, 2}});
    platform.InjectPointer({4, PointerPhase::Up, {2, 2}});
    platform.InjectPointer({3, PointerPhase::Up, {1, 1}});
    loop.Step();
    ASSERT_EQ(spy.seen.size(), 4u);
    const int ids[] = {3, 4, 4, 3};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(spy.seen[i].id, ids[i]) << i;

    // The wish withdrawn: one finger again, as pointer 0.
    scene.System<eng::PointerInput>().SetMultiTouchWanted(false);
    spy.seen.clear();
    platform.InjectPointer({3, PointerPhase::Down, {1, 1}});
    platform.InjectPointer({4, PointerPhase::Down, {2, 2}});
    loop.Step();
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].id, 0);
    EXPECT_EQ(spy.seen[0].position, eng::Vec2(1, 1));
}

TEST_F(HeadlessPlatformTest, TheBackgroundStopsTheSimulationAndTheListenerHearsBothWays) {
    std::vector<eng::LifecycleEvent> heard;
    platform.SetLifecycleListener([&](eng::LifecycleEvent e) { heard.push_back(e); });
    loop.Step();
    EXPECT_EQ(scene.GetTime().frameCount, 1);
    platform.InjectBackground(true);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(loop.Step());
    EXPECT_EQ(scene.GetTime().frameCount, 1);
    EXPECT_EQ(platform.PresentedFrames(), 1);
    platform.InjectBackground(false);
    loop.Step();
    EXPECT_EQ(scene.GetTime().frameCount, 2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], eng::LifecycleEvent::EnteringBackground);
    EXPECT_EQ(heard[1], eng::LifecycleEvent::EnteredForeground);
    EXPECT_NEAR(scene.GetTime().unscaledTime, 0.04, 1e-6);  // two frames of the supplied 0.02 s
}

TEST_F(HeadlessPlatformTest, ScreenSizeGoesToTheRendererAndChangesAreAnnounced) {
    std::vector<eng::Vec2> sizes;
    loop.SetScreenSizeListener([&](eng::Vec2 s) { sizes.push_back(s); });
    loop.Step();
    loop.Step();
    platform.SetDrawableSize({600, 300});
    loop.Step();
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], eng::Vec2(300, 600));
    EXPECT_EQ(sizes[1], eng::Vec2(600, 300));
    EXPECT_EQ(scene.System<eng::RenderWorld>().ScreenSize(), eng::Vec2(600, 300));
    EXPECT_STREQ(scene.System<eng::RenderWorld>().Backend().Name(), "null");
}

TEST_F(HeadlessPlatformTest, QuitEndsTheLoopWithoutAnotherTick) {
    EXPECT_EQ(loop.Run(3), 3);
    platform.RequestQuit();
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(scene.GetTime().frameCount, 3);
}

}  // namespace
