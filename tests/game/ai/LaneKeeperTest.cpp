// The lane's safety net: a unit found under the ground or past a wall after its move is put back
// on the ground inside the walls at the nearest place, with a dev-log error, and stands there; a
// unit on the lane, also one standing high on an obstacle, is left alone.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/ai/LaneKeeper.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;
using eng::Vec3;

class LaneKeeperTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The test lane's inner faces: 10 across, 40 along, about the origin.
        LaneKeeper::SetLane(5, -20, 20);
        StickmanAi::Stop();  // units stand where they are put
    }
};

TEST_F(LaneKeeperTest, AUnitOffTheLaneIsPutBackOnItAtTheNearestPlace) {
    // Where it is put back: the same place on the ground, or its radius inside the wall it passed
    // (-1 and 1 in `wall`: the left or back wall, the right or front one).
    struct Case {
        const char* what;
        Vec3 at, back, wall;
        const char* logged;
    };
    const Case cases[] = {
        {"fallen under the ground",
         {1, -3, 2},
         {1, 0, 2},
         {0, 0, 0},
         "fell under the lane at (1.00, -3.00, 2.00)"},
        {"far below it", {-2, -3.7e6f, 4}, {-2, 0, 4}, {0, 0, 0}, "fell under the lane at"},
        {"past the right wall", {7, 0, 2}, {5, 0, 2}, {1, 0, 0}, "left the lane at (7.00, "},
        {"past the left wall and under",
         {-6, -2, 3},
         {-5, 0, 3},
         {-1, 0, 0},
         "fell under the lane at (-6.00"},
        {"past the front end", {1, 0.5f, 25}, {1, 0, 20}, {0, 0, 1}, "left the lane at"},
        {"behind the back wall", {1, 0, -30}, {1, 0, -20}, {0, 0, -1}, "left the lane at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::DevLog::ClearRecent();
        CrowdScene s;
        StickmanInfo& unit = s.Enemy({0, 0, 0});
        s.Frames(2);
        const float r = unit.Controller->Radius() * unit.GetTransform().LossyScale().x;
        unit.GetTransform().SetLocalPosition(c.at);
        s.Frames(1);
        EXPECT_TRUE(eng::DevLog::Contains(c.logged, eng::LogLevel::Error));
        EXPECT_TRUE(eng::DevLog::Contains("put back on the lane at", eng::LogLevel::Error));
        s.Frames(10);
        const Vec3 p = unit.GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, c.back.x - c.wall.x * r, 0.015f) << "a skin off the wall at most";
        EXPECT_NEAR(p.z, c.back.z - c.wall.z * r, 0.015f);
        EXPECT_NEAR(p.y, 0, 0.02f) << "standing on the ground";
        EXPECT_TRUE(unit.Controller->IsGrounded());
        EXPECT_TRUE(unit.GetGameObject().ActiveSelf()) << "still in the level";
    }
}

TEST_F(LaneKeeperTest, AUnitOnTheLaneIsLeftWhereItIs) {
    CrowdScene s;
    eng::GameObject& block = s.scene.CreateObject("Block");
    block.GetTransform().SetPosition({2, 0.55f, 2});
    block.AddComponent<eng::BoxCollider>(Vec3(2, 1.1f, 2));
    StickmanInfo& high = s.Enemy({2, 1.1f, 2});         // on a raised lift
    StickmanInfo& edge = s.Enemy({4.69f, 0, -19.69f});  // in the corner
    s.Frames(30);
    EXPECT_NEAR(high.GetTransform().LocalPosition().y, 1.1f, 0.02f);
    EXPECT_NEAR(edge.GetTransform().LocalPosition().x, 4.69f, 1e-4f);
    EXPECT_FALSE(eng::DevLog::Contains("the lane at", eng::LogLevel::Error));
}

}  // namespace
