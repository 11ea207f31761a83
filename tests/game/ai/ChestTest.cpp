// The chest level in the game's own scene: the chest at the far end consumes every player unit
// that reaches it, pays 5 coins a hit, bumps and throws three coins up; the 45-second countdown
// ends the level and pays what was hit, and nothing pays after the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/ChestAi.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/flow/PlayManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/progress/CoinTip3D.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ai/PlayerBirth.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "game/ui/UIManager.h"
#include "tests/support/Fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ChestLevel : public dl::test::Fixture {
protected:
    // A chest level set up and played, with the timed spawner stopped and its first units gone, so
    // the lane holds only what a test puts there.
    void StartChestLevel() {
        eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(GameType::Chest));
        game = GameScene::Build(scene);
        scene.Tick(kFrame);
        PlayManager::Instance().OnGameStart();
        for (int f = 0; f < 60 && PlayManager::Instance().GameState() != GameState::Playing; ++f) scene.Tick(kFrame);
        ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing);
        PlayerBirth::Instance()->Stop();
        for (StickmanInfo* u : StickmanCreator::Instance()->StickmanInfos())
            if (u->IsUsing && u->StickmanType == StickmanType::Player) u->Hide();
    }
    ChestAi& Chest() { return *game.Chest; }
    // Coins of the spray on screen.
    int CoinsInTheAir() {
        int n = 0;
        for (const auto& child : Chest().GetGameObject().Parent()->FindChild("CoinEffect")->Children())
            if (const auto* look = child->GetComponent<eng::MeshRenderer>(); look && look->IsActiveAndEnabled()) ++n;
        return n;
    }
    void Seconds(float s) {
        for (int f = 0; f < static_cast<int>(s * 60 + 0.5f); ++f) scene.Tick(kFrame);
    }

    eng::Scene scene{1};
    GameScene game;
};

TEST_F(ChestLevel, ThreePlayersReachTheChestForFifteenCoinsAndNineCoinsThrown) {
    ASSERT_NO_FATAL_FAILURE(StartChestLevel());
    ASSERT_TRUE(Chest().GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(EnemyQueueMgr::Instance()->GetAllEnemyBlood(), 0) << "the chest adds no blood";
    EXPECT_EQ(PlayManager::Instance().RewardCount, 0);

    const CoinTip3D* label = Chest().GetGameObject().GetComponent<CoinTip3D>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Shown(), "0");

    const eng::Vec3 at = Chest().GetTransform().LocalPosition();
    StickmanCreator::Instance()->CreateStickmen(at - eng::Vec3(0, 0, 3), 3, StickmanType::Player,
                                                StickManPrefabType::Stickman_x1_5, "Blue");
    std::vector<std::string> seen;
    for (int f = 0; f < 600 && Chest().TouchedCount() < 3; ++f) {
        scene.Tick(kFrame);
        if (seen.empty() || seen.back() != label->Shown()) seen.push_back(label->Shown());
    }
    ASSERT_EQ(Chest().TouchedCount(), 3) << "the three did not reach the chest in 10 s";
    EXPECT_EQ(PlayerQueueMgr::Instance()->ExistCount(), 0) << "each one is consumed";
    EXPECT_EQ(PlayManager::Instance().RewardCount, 15);
    EXPECT_EQ(CoinsInTheAir(), 9);
    // The label over the chest counts up in fives (two units may arrive in one frame).
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), "0");
    EXPECT_EQ(seen.back(), "15");
    for (size_t i = 1; i < seen.size(); ++i) {
        const int n = std::stoi(seen[i]);
        EXPECT_TRUE(n % 5 == 0 && n > std::stoi(seen[i - 1])) << seen[i];
    }
    EXPECT_TRUE(Chest().GetGameObject().ActiveSelf()) << "the chest never dies";
    // The coins land and are gone within two seconds.
    Seconds(2.05f);
    EXPECT_EQ(CoinsInTheAir(), 0);

    // A normal level has no chest, nor its label.
    PlayManager::Instance().Play(3);
    scene.Tick(kFrame);
    EXPECT_FALSE(Chest().GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(label->Shown(), "");
}

TEST_F(ChestLevel, AHitBumpsTheChestUpAndBack) {
    ASSERT_NO_FATAL_FAILURE(StartChestLevel());
    const eng::Vec3 ori = Chest().OriScale();
    Chest().BeHitedByPlayer();
    Seconds(0.1f);
    EXPECT_NEAR(Chest().GetTransform().LocalScale().x, ori.x * 1.08f, ori.x * 0.01f);
    Seconds(0.12f);
    EXPECT_NEAR(Chest().GetTransform().LocalScale().x, ori.x, 1e-4f);
    // Hits faster than the bump never leave it bigger.
    for (int i = 0; i < 5; ++i) {
        Chest().BeHitedByPlayer();
        scene.Tick(kFrame);
    }
    Seconds(0.3f);
    EXPECT_NEAR(Chest().GetTransform().LocalScale().x, ori.x, 1e-4f);
}

TEST_F(ChestLevel, TheCountdownEndsTheLevelAtFortyFiveSecondsAndPaysWhatWasHit) {
    ASSERT_NO_FATAL_FAILURE(StartChestLevel());
    const int32_t coins = PlayerPrefsManager::Instance().PlayerCoin();
    for (int i = 0; i < 4; ++i) Chest().BeHitedByPlayer();
    Seconds(44.5f);
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Playing);
    Seconds(0.6f);
    ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Completed);
    // The four hits here and any the spawner's units made in the 45 s.
    const int32_t hits = Chest().TouchedCount();
    EXPECT_GE(hits, 4);
    EXPECT_EQ(PlayManager::Instance().RewardCount, 5 * hits);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), coins + 5 * hits);

    // Units halted against the chest after the end pay nothing.
    Chest().BeHitedByPlayer();
    EXPECT_EQ(PlayManager::Instance().RewardCount, 5 * hits);
    EXPECT_EQ(Chest().TouchedCount(), hits);
}

}  // namespace
