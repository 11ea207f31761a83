#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

class SteeringTest : public dl::test::Fixture {};

float Yaw(const StickmanInfo& u) { return u.GetTransform().EulerAngles().y; }

TEST_F(SteeringTest, TurnsAlongTheShorterArcAtMostSixDegreesAStep) {
    const struct {
        float c, t, expect;
    } cases[] = {
        {350, 10, 356},   // through 0, not back through 180
        {10, 350, 4},     // the other way through 0
        {100, 104, 104},  // within the limit: snap
        {358, 2, 2},      // within the limit across 0: snap, no overshoot
        {2, 358, 358},
        {100, 200, 106},
        {200, 100, 194},
        {45, 45, 45},
    };
    for (const auto& c : cases) {
        float next = FollowAi::TurnTowards(c.c, c.t, 6);
        EXPECT_NEAR(eng::WrapDegrees(next), c.expect, 1e-4f) << c.c << " -> " << c.t;
    }
}

TEST_F(SteeringTest, AUnitSettlesOnItsTargetsHeadingWithoutZigzagging) {
    CrowdScene s;
    StickmanAi::Stop();
    StickmanInfo& u = s.Player({0, 0, 0});
    auto* ai = u.GetComponent<PlayerAi>();
    u.GetTransform().SetEulerAngles({0, 340, 0});
    eng::GameObject& mark = s.scene.CreateObject("Mark", s.content);
    mark.GetTransform().SetLocalPosition({std::sin(2 * eng::kDeg2Rad) * 10, 0, std::cos(2 * eng::kDeg2Rad) * 10});
    ai->Target = &mark;
    const float expect[] = {346, 352, 358, 2, 2};  // 358 is within 6 of 2: no swing past it
    for (float e : expect) {
        ai->Ai();
        EXPECT_NEAR(Yaw(u), e, 1e-3f);
    }
}

TEST_F(SteeringTest, ATargetOnTheUnitsOwnSpotKeepsItsHeading) {
    CrowdScene s;
    StickmanAi::Stop();
    StickmanInfo& u = s.Player({1, 0, 2});
    auto* ai = u.GetComponent<PlayerAi>();
    u.GetTransform().SetEulerAngles({0, 37, 0});
    eng::GameObject& above = s.scene.CreateObject("Above", s.content);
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
    EXPECT_GT(Yaw(p), yaw0 + 10) << "turned towards its enemy, to the right";
    StickmanAi::Play();
    s.Frames(30);
    EXPECT_GT(p.GetTransform().Position().z, start.z + 0.5f);
    EXPECT_EQ(ai->Target, &e.GetGameObject()) << "the pairing survives the stop";
}

}  // namespace
