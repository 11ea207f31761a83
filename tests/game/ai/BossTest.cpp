// The boss level in the game's own scene: the boss's blood by level band, its stand and its first
// frame, the blood bar over it, the pursuers it counts, and how its level ends.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Settings.h"
#include "engine/physics/Collision.h"
#include "game/ai/EnemyBoss.h"
#include "game/ai/PlayerAi.h"
#include "game/ai/StickmanAiBoss.h"
#include "game/flow/PlayManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ai/PlayerBirth.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "tests/support/Fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Blood by saved level, from the boss's band table: 25 + 5 per band of four levels, 105 at the top.
TEST(BossBlood, GrowsByBandsOfFourLevelsAndStaysInsideItsTable) {
    struct Case {
        int32_t level, blood;
    };
    for (Case c : {Case{1, 25}, Case{3, 25}, Case{4, 25}, Case{7, 25}, Case{8, 30}, Case{9, 30}, Case{11, 30},
                   Case{12, 35}, Case{67, 100}, Case{68, 105}, Case{400, 105}, Case{0, 25}, Case{-5, 25}})
        EXPECT_EQ(EnemyBoss::BloodForLevel(c.level), c.blood) << "level " << c.level;
}

class BossLevel : public dl::test::Fixture {
protected:
    // The game on a save whose next level is of `kind`, after its first frame (the level is set up).
    void Build(GameType kind, int32_t level) {
        eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(kind));
        PlayerPrefsManager::Instance().CurrentLevel(level);
        game = GameScene::Build(scene);
        scene.Tick(kFrame);
    }
    // The player's first drag, and the frames until play begins (at most one second).
    void StartPlay() {
        PlayManager::Instance().OnGameStart();
        for (int f = 0; f < 60 && PlayManager::Instance().GameState() != GameState::Playing; ++f) scene.Tick(kFrame);
        ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing);
    }
    eng::GameObject& BossObject() { return game.Boss->BossInfo->GetGameObject(); }
    StickmanAiBoss& Boss() { return *BossObject().GetComponent<StickmanAiBoss>(); }
    eng::Transform& Bar() { return Boss().BloodImgTrf->GetTransform(); }

    eng::Scene scene{1};
    GameScene game;
};

TEST_F(BossLevel, TheBossWaitsOnItsStandAndComesOnInTheFirstFrameOfPlay) {
    Build(GameType::Boss, 9);
    ASSERT_NE(game.Boss, nullptr);
    EXPECT_TRUE(game.Boss->Stand->ActiveInHierarchy()) << "the stand is shown when the level is set up";
    EXPECT_FALSE(BossObject().ActiveInHierarchy()) << "the boss waits for play";
    const eng::Vec3 stand = game.Boss->Stand->GetTransform().Position();
    EXPECT_NEAR(BossObject().GetTransform().Position().x, stand.x, 1e-4f);
    EXPECT_NEAR(BossObject().GetTransform().Position().z, stand.z, 1e-4f);
    const std::string color = game.Boss->EnemyColor();
    EXPECT_TRUE(color == "Red" || color == "Yellow" || color == "Green") << color;
    EXPECT_EQ(game.Boss->BossInfo->StickmanColor, color);
    EXPECT_EQ(PlayManager::Instance().EnemyColor(), color) << "the play screen's banner and heads show it";

    PlayManager::Instance().OnGameStart();
    bool shown = false;
    for (int f = 0; f < 10 && !shown; ++f) {
        scene.Tick(kFrame);
        const bool playing = PlayManager::Instance().GameState() == GameState::Playing;
        shown = BossObject().ActiveInHierarchy();
        EXPECT_EQ(shown, playing) << "frame " << f << ": the boss is on in exactly the frames of play";
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(Boss().CurrentBlood(), 30);
    EXPECT_EQ(PlayManager::Instance().LeftEnemy(), 1);

    // It walks straight down the lane.
    const eng::Vec3 from = BossObject().GetTransform().Position();
    for (int f = 0; f < 60; ++f) scene.Tick(kFrame);
    const eng::Vec3 to = BossObject().GetTransform().Position();
    EXPECT_LT(to.z, from.z - 0.3f);
    EXPECT_NEAR(to.x, from.x, 0.05f);
}

TEST_F(BossLevel, IsNeverShownInANormalOrAChestLevel) {
    for (GameType kind : {GameType::Normal, GameType::Chest}) {
        SCOPED_TRACE(static_cast<int>(kind));
        eng::Scene s{1};
        eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(kind));
        GameScene g = GameScene::Build(s);
        s.Tick(kFrame);
        PlayManager::Instance().SetGameStateForTest(GameState::Playing);
        for (int f = 0; f < 5; ++f) s.Tick(kFrame);
        EXPECT_FALSE(g.Boss->BossInfo->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(g.Boss->Stand->ActiveInHierarchy());
    }
}

TEST_F(BossLevel, EachHitShortensTheBarFromOneEndAndTheLastWinsTheLevel) {
    Build(GameType::Boss, 9);
    const int32_t coins = PlayerPrefsManager::Instance().PlayerCoin();
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    scene.Tick(kFrame);
    ASSERT_TRUE(BossObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Bar().LocalScale().x, 1);

    Boss().BeHitedByPlayer();
    EXPECT_EQ(Boss().CurrentBlood(), 29);
    EXPECT_NEAR(Bar().LocalScale().x, 0.96667f, 1e-5f);
    EXPECT_NEAR(Bar().LocalPosition().x, 0.01667f, 1e-5f);
    EXPECT_FLOAT_EQ(Bar().LocalScale().y, 1);

    for (int i = 0; i < 28; ++i) Boss().BeHitedByPlayer();
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Playing) << "one blood is left";
    Boss().BeHitedByPlayer();
    EXPECT_FALSE(BossObject().ActiveSelf());
    EXPECT_NEAR(Bar().LocalScale().x, 0, 1e-6f);
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Completed);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), coins + 175);
    EXPECT_FALSE(game.Boss->BossInfo->IsParked()) << "the boss is never parked in the pool";
}

// A hazard that takes the boss off the lane leaves its blood on it: the level is not won.
TEST_F(BossLevel, AHazardThatTakesTheBossWinsNothing) {
    Build(GameType::Boss, 9);
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    scene.Tick(kFrame);
    eng::GameObject& hazard = scene.CreateObject("Hazard");
    hazard.SetLayer(EnemyAi::kHazardLayer);
    eng::Collision touch;
    touch.gameObject = &hazard;
    Boss().OnCollisionEnter(touch);
    EXPECT_FALSE(BossObject().ActiveSelf());
    EXPECT_NE(PlayManager::Instance().GameState(), GameState::Completed);
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Failed) << "it can no longer be won";
}

// 40 player units choose a boss of 30 blood before any reaches it: all walk at it, the first 30 are
// counted, and only those are told when it goes. One that was never counted leaving counts nothing.
TEST_F(BossLevel, CountsPursuersUpToItsBloodAndOnlyThoseCountDown) {
    Build(GameType::Boss, 9);
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    scene.Tick(kFrame);
    StickmanAi::Stop();
    PlayerBirth::Instance()->Stop();
    // Only these 40 are on the lane: the spawner's first units go.
    for (StickmanInfo* u : StickmanCreator::Instance()->StickmanInfos())
        if (u->IsUsing && u->StickmanType == StickmanType::Player) u->Hide();
    ASSERT_EQ(Boss().FollowedCount(), 0);
    std::vector<PlayerAi*> players;
    for (StickmanInfo* u : StickmanCreator::Instance()->CreateStickmen(
             {0, 0, -2}, 40, StickmanType::Player, StickManPrefabType::Stickman_x1_5, "Blue"))
        players.push_back(u->GetComponent<PlayerAi>());
    for (PlayerAi* p : players) p->FindEnemy();
    for (PlayerAi* p : players) EXPECT_EQ(p->Target, &BossObject());
    EXPECT_EQ(Boss().FollowedCount(), 30) << "counted up to its blood";
    EXPECT_FALSE(Boss().IsFollowing()) << "always on offer";

    // Ten that were never counted leave: the count stays.
    for (size_t i = 30; i < players.size(); ++i) players[i]->GetGameObject().GetComponent<StickmanInfo>()->Hide();
    EXPECT_EQ(Boss().FollowedCount(), 30);
    // A counted one leaves: one fewer.
    players[0]->GetGameObject().GetComponent<StickmanInfo>()->Hide();
    EXPECT_EQ(Boss().FollowedCount(), 29);

    // The boss goes: each counted pursuer is told and looks for another enemy (there is none).
    while (Boss().CurrentBlood() > 0 && BossObject().ActiveSelf()) Boss().BeHitedByPlayer();
    for (size_t i = 1; i < 30; ++i) EXPECT_EQ(players[i]->Target, nullptr) << "pursuer " << i;
}

}  // namespace
