/*
 * Checks how units turn towards their targets: the single turning step, the angles of a direction,
 * and whole units that take such steps in Ai. An AI step works out the heading to the Target and
 * turns the unit by at most 6 degrees, also while units are stopped; walking starts only after
 * Play. Most tests call Ai by hand, one call for one step, so each yaw can be given exactly. The
 * last test is separate and follows a figure whose animator flags change with time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/ai/RoleController.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

class SteeringTest : public dl::test::Fixture {};

float Yaw(const StickmanInfo& u) {
    return u.GetTransform().EulerAngles().y;
}

TEST_F(SteeringTest, TurnsAlongTheShorterArcAtMostSixDegreesAStep) {
    const struct {
        float c, t, expect;
    } cases[] = {
        {350, 10, 356},   // through 0, not back through 180
        {10, 350, 4},     // the other way through 0
        {100, 104, 104},  // within the limit: snap
        {358, 2, 2},      // within the limit across 0: snap, no overshoot
        {2, 358, 358},   {100, 200, 106}, {200, 100, 194}, {45, 45, 45},
    };
    for (const auto& c : cases) {
        // The result is wrapped to one full turn before the comparison, so a step across 0 may
        // come back as an angle outside that range.
        float next = FollowAi::TurnTowards(c.c, c.t, 6);
        EXPECT_NEAR(eng::WrapDegrees(next), c.expect, 1e-4f) << c.c << " -> " << c.t;
    }
}

TEST_F(SteeringTest, HeadingsAreTheAnglesAnObjectPointedThatWayReadsBack) {
    // Yaw is measured from +z towards +x, and length does not matter: (-2, 0, 2) points halfway
    // between -x and +z, which is 315.
    const struct {
        eng::Vec3 dir;
        float yaw;
    } known[] = {{{0, 0, 1}, 0},    {{1, 0, 0}, 90}, {{0, 0, -1}, 180},
                 {{-1, 0, 0}, 270}, {{1, 0, 1}, 45}, {{-2, 0, 2}, 315}};
    for (const auto& k : known) EXPECT_NEAR(DirectionAngleHelper::Angles(k.dir).y, k.yaw, 1e-4f);
    eng::Scene scene;
    eng::GameObject& probe = scene.CreateObject("Probe");
    for (float x : {-3.0f, -0.4f, 0.0f, 0.01f, 2.0f})
        for (float y : {-5.0f, -0.3f, 0.0f, 0.7f, 40.0f})
            for (float z : {-1.0f, 0.0f, 0.02f, 6.0f}) {
                const eng::Vec3 dir{x, y, z};
                // Only the zero vector of the grid is skipped, as it has no direction. Straight up
                // and straight down stay in and must also match on all three axes.
                if (glm::length(dir) < 1e-3f) continue;
                probe.GetTransform().SetRotation(eng::LookRotation(dir));
                const eng::Vec3 want = probe.GetTransform().EulerAngles();
                const eng::Vec3 got = DirectionAngleHelper::Angles(dir);
                for (int i = 0; i < 3; ++i) {
                    // Angles are compared around the circle: 359.9995 and 0.0005 differ by 359.999
                    // as numbers, but only by 0.001 as directions.
                    const float d = std::abs(got[i] - want[i]);
                    EXPECT_LT(std::min(d, 360 - d), 2e-3f) << x << " " << y << " " << z << " axis " << i;
                }
            }
}

TEST_F(SteeringTest, AUnitSettlesOnItsTargetsHeadingWithoutZigzagging) {
    CrowdScene s;
    StickmanAi::Stop();
    StickmanInfo& u = s.Player({0, 0, 0});
    auto* ai = u.GetComponent<PlayerAi>();
    u.GetTransform().SetEulerAngles({0, 340, 0});
    eng::GameObject& mark = s.scene.CreateObject("Mark", s.content);
    // Ten units away at a yaw of 2 degrees: sine goes on x and cosine on z because yaw starts at
    // +z.
    mark.GetTransform().SetLocalPosition(
        {std::sin(2 * eng::kDeg2Rad) * 10, 0, std::cos(2 * eng::kDeg2Rad) * 10});
    ai->Target = &mark;
    // From 340 the way to 2 is 22 degrees: three full steps reach 358, the remaining 4 are taken
    // at once, and the fifth step must stay there.
    const float expect[] = {346, 352, 358, 2, 2};  // 358 is within 6 of 2: no swing past it
    for (float e : expect) {
        ai->Ai();
        EXPECT_NEAR(Yaw(u), e, 1e-3f);
    }
}

TEST_F(SteeringTest, AUnitTurnedByCodeBetweenStepsTurnsOnFromWhereItWasPut) {
    // A unit keeps the heading of its own last turn; a turn by anything else (a spawner, a pool
    // handing it out again) is where its next turn starts.
    CrowdScene s;
    StickmanAi::Stop();
    StickmanInfo& u = s.Player({0, 0, 0});
    auto* ai = u.GetComponent<PlayerAi>();
    eng::GameObject& mark = s.scene.CreateObject("Mark", s.content);
    mark.GetTransform().SetLocalPosition({10, 0, 0});  // due right: 90
    ai->Target = &mark;
    u.GetTransform().SetEulerAngles({0, 0, 0});
    ai->Ai();
    EXPECT_NEAR(Yaw(u), 6, 1e-3f);
    u.GetTransform().SetEulerAngles({0, 180, 0});
    ai->Ai();
    // From 180 the shorter way to 90 is down, so 174. A unit that went on from its own last
    // heading of 6 would show 12.
    EXPECT_NEAR(Yaw(u), 174, 1e-3f);
    ai->Ai();
    // With no outside turn in between, this step goes on from the unit's own 174.
    EXPECT_NEAR(Yaw(u), 168, 1e-3f);
}

TEST_F(SteeringTest, ATargetOnTheUnitsOwnSpotKeepsItsHeading) {
    CrowdScene s;
    StickmanAi::Stop();
    StickmanInfo& u = s.Player({1, 0, 2});
    auto* ai = u.GetComponent<PlayerAi>();
    u.GetTransform().SetEulerAngles({0, 37, 0});
    eng::GameObject& above = s.scene.CreateObject("Above", s.content);
    // Straight above the unit, so x and z of the direction are both zero and there is no heading
    // to take from it. Using 0 in its place would turn the unit by 6 degrees a step, 31 after the
    // first.
    above.GetTransform().SetLocalPosition({1, 3, 2});
    ai->Target = &above;
    for (int i = 0; i < 3; ++i) ai->Ai();
    EXPECT_NEAR(Yaw(u), 37, 1e-3f);
    EXPECT_NEAR(ai->TargetAngleY, 37, 1e-3f);
}

TEST_F(SteeringTest, StoppedUnitsTurnInPlaceAndWalkOnWhenReleased) {
    CrowdScene s;
    StickmanAi::Stop();
    StickmanInfo& p = s.Player({-3, 0, -10});
    StickmanInfo& e = s.Enemy({3, 0, 8});
    s.Frames(2);  // the enemy learns its place; the player pairs with it (the first physics step)
    auto* ai = p.GetComponent<PlayerAi>();
    ASSERT_EQ(ai->Target, &e.GetGameObject());
    const eng::Vec3 start = p.GetTransform().Position();
    const float yaw0 = Yaw(p);
    s.Frames(30);
    EXPECT_NEAR(glm::length(p.GetTransform().Position() - start), 0, 1e-3f);
    // The enemy is 6 to the right and 18 ahead, a heading of about 18.4 degrees. Both units stand
    // still, so that heading holds while the player turns.
    EXPECT_GT(Yaw(p), yaw0 + 10) << "turned towards its enemy, to the right";
    StickmanAi::Play();
    s.Frames(30);
    EXPECT_GT(p.GetTransform().Position().z, start.z + 0.5f);
    EXPECT_EQ(ai->Target, &e.GetGameObject()) << "the pairing survives the stop";
}

TEST_F(SteeringTest, TheShowFigurePlaysItsRoutineOnRealTime) {
    eng::Scene scene;
    eng::GameObject& figure = scene.CreateObject("Figure");
    // The animator has the three flags the routine sets and a single state, since only the flags
    // are checked.
    auto& animator = figure.AddComponent<eng::Animator>(eng::AnimatorController::Make(
        {.name = "Role",
         .parameters = {{.name = "RoleRun"}, {.name = "Idle"}, {.name = "Walk"}},
         .states = {{.name = "idle"}}}));
    figure.AddComponent<RoleController>();
    // Scaled time stands still at 0, so a routine that waited on it would never reach its first
    // flag.
    scene.GetTime().timeScale = 0;  // paused game time: the routine goes on
    // Ten ticks of 0.1 make one second. The calls below add up, so the checks come at 4, 6, 11 and
    // 16 seconds, and each flag only has to change somewhere between two of them.
    auto seconds = [&](int n) {
        for (int i = 0; i < n * 10; ++i) scene.Tick(0.1f);
    };
    seconds(4);
    EXPECT_FALSE(animator.GetBool("RoleRun"));
    seconds(2);
    EXPECT_TRUE(animator.GetBool("RoleRun"));
    EXPECT_FALSE(animator.GetBool("Idle"));
    seconds(5);
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_FALSE(animator.GetBool("Walk"));
    seconds(5);
    EXPECT_TRUE(animator.GetBool("Walk"));
    EXPECT_TRUE(animator.GetBool("RoleRun")) << "nothing sets them back";
}

}  // namespace
