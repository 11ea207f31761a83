// The big enemies as the game builds them: a thrown die's strike reaches each one, and finishes it
// only at its last blood; its shrink ends at the player's size.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/ai/StickmanAiDirectly.h"
#include "game/dice/Stickman_Dice.h"
#include "game/scene/assembly/GameScene.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "tests/support/Fixture.h"

namespace {

// Runs on the scene that GameScene::Build makes, so it also covers how a big enemy's Stickman_Dice
// reaches its StickmanAiDirectly.
class DirectAttackerInGame : public dl::test::Fixture {};

TEST_F(DirectAttackerInGame, ADiesStrikeFinishesABigEnemyOnlyAtItsLastBlood) {
    eng::Scene scene{1};
    GameScene::Build(scene);
    scene.Tick(1.0f / 60);
    // With the AI stopped units stay where they are put, which leaves the hits below to change the
    // blood.
    StickmanAi::Stop();
    StickmanInfo& u = *StickmanCreator::Instance()->CreateStickmen({0, 0, 10}, 1, StickmanType::Enemy,
                                                                  StickManPrefabType::Stickman_x2, "Red")[0];
    StickmanAiDirectly* big = u.GetComponent<StickmanAiDirectly>();
    Stickman_Dice* strike = u.GetComponent<Stickman_Dice>();
    ASSERT_NE(big, nullptr);
    ASSERT_NE(strike, nullptr) << "a big enemy takes a die's strike";
    // HitedByDice is a callable member, checked for being set before the first call.
    ASSERT_TRUE(strike->HitedByDice);
    strike->HitedByDice();
    EXPECT_EQ(big->CurrentBlood(), 3);
    big->BeHitedByPlayer();
    big->BeHitedByPlayer();
    // Two hits took the blood from 3 to 1; five frames are 5/60 = 0.083 s, longer than the 0.05 s
    // of a shrink.
    for (int f = 0; f < 5; ++f) scene.Tick(1.0f / 60);
    const float playerScale = StickmanCreator::Instance()->PlayerPrefabs.at(0)->GetTransform().LocalScale().x;
    EXPECT_NEAR(u.GetTransform().LocalScale().x, playerScale, 1e-4f) << "at its last blood it is the player's size";
    // The same strike that left blood 3 untouched now meets blood 1.
    strike->HitedByDice();
    EXPECT_FALSE(u.GetGameObject().ActiveSelf());
}

}  // namespace
