/*
 * Checks the animator's state machine by ticking a scene in fixed steps and reading back the state
 * name, the normalized time and the pose time. Most tests use the Stickman controller, with a
 * fresh scene and animator for each. One timing rule runs through the numbers: the tick that fires
 * a transition leaves the new state at time 0, and its clip advances from the next tick on. The
 * last two tests turn to bad names and bad definitions, which must be logged and leave the
 * animator usable.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Animator;
using eng::AnimatorController;

// A small graph with one case of each kind: bools lead from idle to walk and on to run, which has
// no exit of its own. The cheer transition names no source state, so it can fire from any of them,
// and cheer returns to idle by exit time. No transition uses the trigger "Unused".
std::shared_ptr<const AnimatorController> Stickman() {
    return AnimatorController::Make({
        .name = "Stickman",
        .parameters = {{.name = "Walk"},
                       {.name = "Run"},
                       {.name = "Cheer", .trigger = true},
                       {.name = "Unused", .trigger = true}},
        .states = {{.name = "idle", .length = 2.0f},
                   {.name = "walk", .length = 0.5f},
                   {.name = "run", .length = 0.5f, .speed = 2.0f},
                   {.name = "cheer", .length = 1.0f, .loop = false}},
        .transitions = {{.from = "idle", .to = "walk", .boolName = "Walk"},
                        {.from = "walk", .to = "idle", .boolName = "Walk", .boolValue = false},
                        {.from = "walk", .to = "run", .boolName = "Run"},
                        {.to = "cheer", .trigger = "Cheer"},
                        {.from = "cheer", .to = "idle", .exitTime = 1.0f}},
    });
}

class AnimatorTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The object's name matters: the warning expected for an unknown bool begins with "Unit".
        animator = &scene.CreateObject("Unit").AddComponent<Animator>(Stickman());
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
    eng::Scene scene;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolsMoveBetweenStatesAndBack) {
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    animator->SetBool("Walk", true);
    EXPECT_TRUE(animator->GetBool("Walk"));
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "walk");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);  // the new state starts at 0
    Frames(1);
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-5f);  // 0.1 s of a 0.5 s clip
    animator->SetBool("Run", true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "run");
    // The tick before this one only entered run, so this is its first 0.1 s of clip time: doubled
    // by the state's speed, 0.2 s of 0.5 s is 0.4.
    Frames(1);
    EXPECT_NEAR(animator->NormalizedTime(), 0.4f, 1e-5f);  // the state's own speed 2
    // The transition back to idle starts from walk, so clearing this bool has no effect while in
    // run.
    animator->SetBool("Walk", false);
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "run");  // no way out of run but the trigger
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("Cheer");
    EXPECT_TRUE(animator->GetTrigger("Cheer"));
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "cheer");
    EXPECT_FALSE(animator->GetTrigger("Cheer"));
    // A one-shot clip holds its last pose, then the exit-time transition returns to idle.
    Frames(9);
    // Entered at time 0, the 1 s clip stands at 0.9 after nine ticks. The tenth reaches the exit
    // time of 1.0 and switches to idle in that same tick.
    EXPECT_EQ(animator->CurrentStateName(), "cheer");
    EXPECT_NEAR(animator->PoseTime(), 0.9f, 1e-5f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, AnyStateTriggerDoesNotReenterItsOwnState) {
    animator->SetTrigger("Cheer");
    // One tick enters the state and two play it, so the time is 0.2 when the trigger is set again.
    // The next tick takes it to 0.3; a restart would have shown 0.
    Frames(3);
    animator->SetTrigger("Cheer");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "cheer");
    EXPECT_NEAR(animator->NormalizedTime(), 0.3f, 1e-5f);  // not restarted
    EXPECT_TRUE(animator->GetTrigger("Cheer"));            // still waiting to be used
    animator->ResetTrigger("Cheer");
    EXPECT_FALSE(animator->GetTrigger("Cheer"));
}

// A trigger is cleared by a transition that uses it or by ResetTrigger, not by time passing.
TEST_F(AnimatorTest, UnusedTriggerStaysSetUntilReset) {
    animator->SetTrigger("Unused");
    Frames(5);
    EXPECT_TRUE(animator->GetTrigger("Unused"));
    animator->ResetTrigger("Unused");
    EXPECT_FALSE(animator->GetTrigger("Unused"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndLoopingPoseWraps) {
    animator->SetSpeed(0.5f);
    Frames(10);  // 1 s at half speed of a 2 s clip
    // One second at half speed is 0.5 s of a 2 s clip, hence 0.25.
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
    animator->SetSpeed(4.0f);
    Frames(5);  // + 2 s of clip
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-5f);
    // The normalized time keeps counting past 1, while the pose time wraps to the part within the
    // loop. It is a fraction and not seconds: 0.25 here is 0.5 s into the clip.
    EXPECT_NEAR(animator->PoseTime(), 0.25f, 1e-5f);
    animator->SetSpeed(0);
    Frames(5);
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-5f);
    // A negative speed is held at 0, so a clip cannot be run backwards this way.
    animator->SetSpeed(-3);
    EXPECT_EQ(animator->Speed(), 0.0f);
    // Scaled time: a paused game freezes the pose too.
    animator->SetSpeed(1);
    scene.GetTime().timeScale = 0;
    Frames(5);
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, RebindAndPlay) {
    animator->SetBool("Walk", true);
    Frames(2);
    // Rebind goes back to the first state and clears the bools; both can be seen without a tick.
    animator->Rebind();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_FALSE(animator->GetBool("Walk"));
    // Play switches at once, without a transition or a tick, and its second argument is a
    // normalized start time.
    animator->Play("cheer", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "cheer");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    animator->SetBool("Fly", true);
    EXPECT_FALSE(animator->GetBool("Fly"));
    EXPECT_TRUE(
        eng::DevLog::Contains("Unit: animator \"Stickman\" has no bool \"Fly\"", eng::LogLevel::Warn));
    // The call must not set the bool that happens to have this name.
    animator->SetTrigger("Walk");  // a bool, not a trigger
    EXPECT_FALSE(animator->GetBool("Walk"));
    animator->Play("swim");
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_TRUE(eng::DevLog::Contains("no animator state \"swim\"", eng::LogLevel::Warn));
}

TEST_F(AnimatorTest, FaultyDefinitionsAreReportedAndDropped) {
    auto c = AnimatorController::Make({
        .name = "Broken",
        .parameters = {{.name = "Go"}},
        .states = {{.name = "a", .length = 0}, {.name = "b"}},
        .transitions = {{.from = "a", .to = "nowhere", .boolName = "Go"},
                        {.from = "a", .to = "b", .trigger = "Go"},
                        {.from = "a", .to = "b"},
                        {.from = "a", .to = "b", .boolName = "Go"}},
    });
    // Only the last of the four transitions survives. The others go to an unknown state, use a
    // bool as a trigger, or have no condition at all.
    EXPECT_EQ(c->Transitions().size(), 1u);
    // The length of 0 is replaced by 1, since a normalized time cannot be worked out from a clip
    // of no length.
    EXPECT_EQ(c->States()[0].length, 1.0f);
    EXPECT_TRUE(eng::DevLog::Contains(
        "controller \"Broken\": transitions[0] goes to unknown state \"nowhere\"", eng::LogLevel::Error));
    // The index is the place in the definition as written, so it still reads 1 although the entry
    // before it was dropped.
    EXPECT_TRUE(
        eng::DevLog::Contains("transitions[1] names \"Go\", which is not a trigger", eng::LogLevel::Error));
    EXPECT_TRUE(eng::DevLog::Contains("transitions[2] has no condition", eng::LogLevel::Error));

    // A controller without states still gives a state called "idle", while an animator without a
    // controller reports an empty name. The closing tick makes sure that both can be updated.
    auto empty = AnimatorController::Make({.name = "Empty"});
    auto& a = scene.CreateObject("E").AddComponent<Animator>(empty);
    EXPECT_EQ(a.CurrentStateName(), "idle");
    auto& none = scene.CreateObject("N").AddComponent<Animator>();
    EXPECT_EQ(none.CurrentStateName(), "");
    Frames(1);
}

}  // namespace
