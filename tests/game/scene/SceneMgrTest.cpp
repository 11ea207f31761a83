/*
 * Checks the scene's shared frame and its prop switches. One test places an object, adds SceneMgr
 * to it, and follows the published position and axes through a later move, the object's
 * destruction and a process reset. The other drives SceneHelper's two lists in opposite
 * directions.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "game/scene/SceneHelper.h"
#include "game/scene/SceneMgr.h"
#include "tests/support/Fixture.h"

namespace {

class SceneMgrTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

TEST_F(SceneMgrTest, CapturesThePlacementOnceAtCreation) {
    eng::GameObject& lane = scene.CreateObject("Lane");
    lane.GetTransform().SetPosition({2, 1.5f, -3});
    lane.GetTransform().SetEulerAngles({0, 90, 0});
    // The transform must be set before this call, because the published values are taken here.
    SceneMgr& mgr = lane.AddComponent<SceneMgr>();
    EXPECT_EQ(SceneMgr::Instance, &mgr);
    EXPECT_EQ(SceneMgr::ScenePosition(), eng::Vec3(2, 1.5f, -3));
    // A yaw of 90 turns +z to +x and +x to -z; the tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(glm::distance(SceneMgr::SceneForward(), eng::Vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(SceneMgr::SceneRight(), eng::Vec3(0, 0, -1)), 0, 1e-5f);

    // Its own position is the origin whatever its height; the difference is not turned.
    EXPECT_EQ(mgr.WorldPosition2ScenePosition({2, 9, -3}), eng::Vec3(0, 0, 0));
    // (3, 1) - (2, -3) gives (1, 4) in x and z; turned into the object's frame it would be (-4,
    // 1).
    EXPECT_EQ(mgr.WorldPosition2ScenePosition({3, 0, 1}), eng::Vec3(1, 0, 4));
    EXPECT_EQ(SceneMgr::GetPositionOnGround({3, 7, 1}), eng::Vec3(3, 0, 1));

    // Moving the object later changes conversions (they read it now) but not the published values.
    lane.GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(mgr.WorldPosition2ScenePosition({3, 0, 1}), eng::Vec3(3, 0, 1));
    EXPECT_EQ(SceneMgr::ScenePosition(), eng::Vec3(2, 1.5f, -3));

    scene.Destroy(lane);
    scene.Tick(0.016f);
    EXPECT_EQ(SceneMgr::Instance, nullptr);
    // The published values are process-wide, so the reset returns them to their defaults.
    eng::ProcessReset::ResetAll();
    EXPECT_EQ(SceneMgr::ScenePosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(SceneMgr::SceneForward(), eng::kVecForward);
}

TEST_F(SceneMgrTest, HelperSwitchesEachListOfProps) {
    SceneHelper& helper = scene.CreateObject("Helper").AddComponent<SceneHelper>();
    EXPECT_EQ(SceneHelper::Instance, &helper);
    eng::GameObject& stand = scene.CreateObject("EnemyStand");
    eng::GameObject& chest = scene.CreateObject("Chest");
    // The null entry must be skipped without stopping the switch.
    helper.EnemyObjs = {&stand, nullptr};
    helper.ChestObjs = {&chest};
    helper.SetEnemyState(false);
    helper.SetChestState(true);
    EXPECT_FALSE(stand.ActiveSelf());
    EXPECT_TRUE(chest.ActiveSelf());
    helper.SetEnemyState(true);
    helper.SetChestState(false);
    EXPECT_TRUE(stand.ActiveSelf());
    EXPECT_FALSE(chest.ActiveSelf());
}

}  // namespace
