/*
 * Starts coroutines on a component and checks in which frames their steps run. Host's routines
 * push the current frame number into a shared list, and the fixture's Frames ticks the scene to
 * move them on, so a test reads the list as a timeline. Other tests switch off, deactivate or
 * destroy the host, or stop a routine by its handle, and check that no later step is recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

// Runs routines and records, per step, the frame it ran in.
class Host : public eng::Component {
public:
    std::vector<int> steps;
    bool WantsFrameCalls() const override { return false; }

    eng::Routine ThreeSteps() {
        steps.push_back(Frame());
        co_yield nullptr;
        steps.push_back(Frame());
        // Yielding 0 waits one frame, just as yielding nullptr does.
        co_yield 0;
        steps.push_back(Frame());
    }
    eng::Routine Waits(float seconds, bool realTime) {
        steps.push_back(Frame());
        if (realTime)
            co_yield eng::WaitForSecondsRealtime{seconds};
        else
            co_yield eng::WaitForSeconds{seconds};
        steps.push_back(Frame());
    }
    eng::Routine Inner() {
        // The added 100 tells inner steps from outer ones: 101 is the inner routine in frame 1, a
        // plain 1 the outer one.
        steps.push_back(100 + Frame());
        co_yield nullptr;
        steps.push_back(100 + Frame());
    }
    eng::Routine Outer() {
        steps.push_back(Frame());
        co_yield Inner();
        steps.push_back(Frame());
    }
    // A helper that has nothing to run this time hands back an empty routine.
    static eng::Routine Nothing() { return {}; }
    eng::Routine YieldsNothing() {
        steps.push_back(Frame());
        co_yield Nothing();
        steps.push_back(Frame());
    }
    // Waits on a predicate that switches this component off (and says whether it is satisfied).
    eng::Routine WaitsOnSwitchOff(bool satisfied) {
        steps.push_back(Frame());
        co_yield eng::WaitUntil{[this, satisfied] {
            SetEnabled(false);
            return satisfied;  // read after the switch-off: the routine's frame must still be there
        }};
        steps.push_back(Frame());
    }
    int Frame() const { return GetScene().GetTime().frameCount; }
};

class RoutineTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
    // Must stay below the scene, because members are initialised in order of declaration and this
    // one is made from the scene.
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
};

TEST_F(RoutineTest, YieldingTwiceRunsThreeStepsOnConsecutiveFramesFromTheStartingFrame) {
    // Moves the frame count off zero, so the expected numbers show that steps follow the frame of
    // the start.
    Frames(3);
    host.StartCoroutine(host.ThreeSteps());
    EXPECT_EQ(host.steps, (std::vector<int>{3})) << "the first step runs at once";
    Frames(5);
    EXPECT_EQ(host.steps, (std::vector<int>{3, 4, 5}));
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabledOrDestroyed) {
    host.StartCoroutine(host.ThreeSteps());
    Frames(1);
    // Off and on again with no frame between: switching off must end the routine at once, since a
    // check made at the next tick would find the component enabled. The two steps left are the one
    // at the start and the one from the single frame.
    host.SetEnabled(false);
    host.SetEnabled(true);
    Frames(3);
    EXPECT_EQ(host.steps.size(), 2u);

    host.steps.clear();
    host.StartCoroutine(host.ThreeSteps());
    // The routine is still waiting when its owner goes. The host must not be read after this, so
    // the check looks at the scene instead.
    scene.Destroy(host.GetGameObject());
    Frames(3);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsIt) {
    host.StartCoroutine(host.ThreeSteps());
    host.GetGameObject().SetActive(false);
    host.GetGameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(host.steps.size(), 1u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveComponent) {
    host.SetEnabled(false);
    // Calling ThreeSteps only creates the routine. Its body runs once StartCoroutine accepts it,
    // so a refusal leaves the list empty.
    EXPECT_FALSE(host.StartCoroutine(host.ThreeSteps()));
    EXPECT_TRUE(host.steps.empty());
    EXPECT_TRUE(eng::DevLog::Contains("host", eng::LogLevel::Error));
}

TEST_F(RoutineTest, ScaledWaitsPauseWithTimeScaleRealtimeWaitsDoNot) {
    host.StartCoroutine(host.Waits(0.5f, false));
    host.StartCoroutine(host.Waits(0.5f, true));
    // Set after both starts, so both first steps are already recorded and the third entry can come
    // from just one of the waits.
    scene.GetTime().timeScale = 0;
    Frames(40, 0.02f);  // 0.8 s of real time
    EXPECT_EQ(host.steps.size(), 3u) << "only the real-time wait is over";
    scene.GetTime().timeScale = 1;
    // 24 frames of 0.02 s make 0.48 s of scaled time, just short of the 0.5 s wait. Two more reach
    // 0.52 s, which leaves room for rounding.
    Frames(24, 0.02f);
    EXPECT_EQ(host.steps.size(), 3u);
    Frames(2, 0.02f);
    EXPECT_EQ(host.steps.size(), 4u);
}

TEST_F(RoutineTest, YieldingARoutineRunsItAndResumesWhenItEnds) {
    Frames(1);
    host.StartCoroutine(host.Outer());
    // The inner routine's first step runs in the same frame as the yield, not one later.
    EXPECT_EQ(host.steps, (std::vector<int>{1, 101}));
    Frames(2);
    // In frame 2 the inner routine ends and the outer one resumes within that same frame, so
    // nesting costs no extra frame.
    EXPECT_EQ(host.steps, (std::vector<int>{1, 101, 102, 2}));
}

TEST_F(RoutineTest, StopByHandle) {
    const eng::RoutineHandle h = host.StartCoroutine(host.ThreeSteps());
    host.StopCoroutine(h);
    Frames(3);
    EXPECT_EQ(host.steps.size(), 1u);
}

TEST_F(RoutineTest, YieldingAnEmptyRoutineWaitsForTheNextFrame) {
    Frames(1);
    host.StartCoroutine(host.YieldsNothing());
    Frames(3);
    EXPECT_EQ(host.steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, AWaitUntilWhosePredicateSwitchesItsComponentOffStopsTheRoutine) {
    for (const bool satisfied : {false, true}) {
        SCOPED_TRACE(satisfied);
        // The pass before left the host switched off, and a routine can't start on a disabled
        // component.
        host.SetEnabled(true);
        host.steps.clear();
        host.StartCoroutine(host.WaitsOnSwitchOff(satisfied));
        Frames(3);
        // Shows that the predicate did run; otherwise the single step could just mean that the
        // wait was never polled.
        EXPECT_FALSE(host.Enabled());
        EXPECT_EQ(host.steps.size(), 1u) << "the step after the wait never runs";
    }
}

}  // namespace
