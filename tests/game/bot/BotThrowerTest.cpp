#include <gtest/gtest.h>

#include <cstdio>

#include "game/bot/BotFinger.h"
#include "game/bot/BotThrower.h"
#include "game/flow/PlayManager.h"
#include "game/scene/SceneMgr.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;

class BotThrowerTest : public dl::test::Fixture {};

// The bot never calls the thrower: its finger goes through the pointer input and the event system.
TEST_F(BotThrowerTest, ThrowsAtItsTargetThroughThePlayArea) {
    ThrowScene t(5);
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.EnableUpdate = true;
    c.CacheSpace = 1.5f;
    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    BotThrower& bot = t.Scene().CreateObject("Bot").AddComponent<BotThrower>();
    const eng::Vec3 target{1.5f, 0, -8};  // 7 up the lane from the hand, a little right
    bot.Target = [&](eng::Vec3& p) {
        p = target;
        return true;
    };
    t.Frames(20 * 60);
    EXPECT_GE(bot.Throws(), 8);
    EXPECT_GE(bot.Results(), bot.Throws() - 2) << "at most the last dice still rolling";
    EXPECT_EQ(bot.ReloadTimeouts(), 0);
    EXPECT_LT(bot.MeanPredictionError(), 2.0f);
    std::printf("mean marker-to-rest %.2f over %d\n", bot.MeanPredictionError(), bot.Results());
    int faces = 0;
    for (int v = 1; v <= 6; ++v) faces += bot.Faces()[static_cast<size_t>(v)];
    EXPECT_EQ(faces, bot.Results());
}

TEST_F(BotThrowerTest, AimsAtTheEnemyNearestTheDefeatLine) {
    crowd_test::CrowdScene s;
    eng::Vec3 p;
    EXPECT_FALSE(BotThrower::NearestEnemy(p)) << "no enemy, no target";
    s.Enemies({2, 0, 12}, 3);
    s.Enemies({-1, 0, 4}, 1);
    s.Enemies({0, 0, 9}, 5);
    s.Frames(1);
    ASSERT_TRUE(BotThrower::NearestEnemy(p));
    EXPECT_NEAR(p.x, -1, 0.3f);
    EXPECT_NEAR(p.z, 4, 0.3f);
}

}  // namespace
