// The bot in the real game scene, on the real physics, going through the screens by taps: it plays a
// level to its end and reads the result as the saved game has it, claims, buys what its coins afford
// with the upgrade buttons, plays chest levels to the end of their time, and gives up a level that
// runs too long with the home button, and closes the interstitials the ad network shows between
// levels.

#include <algorithm>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "game/ai/ChestAi.h"
#include "game/ai/EnemyBoss.h"
#include "game/bot/BotThrower.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/dice/DiceControlInfo.h"
#include "game/dice/DicePathTip.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "game/services/GameServices.h"
#include "game/services/SimulatedAds.h"
#include "game/services/SimulatedAdsView.h"
#include "game/stickman/StickmanInfo.h"
#include "game/ui/UIManager.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScreenShown.h"

namespace {

class GameBotTest : public dl::test::Fixture {
protected:
    // `botFirst`: the bot's object is made before the scene's, so it runs before the start-up's
    // first frame.
    void Start(bool botFirst = false) {
        if (botFirst) bot = &GameBot::Add(scene);
        game = GameScene::Build(scene);
        if (!botFirst) bot = &GameBot::Add(scene);
    }
    // Runs frames of 1/60 s until the bot has seen `levels` levels to their end, at most `seconds`
    // of play: the first levels end in well under 30 s, a chest level in 45 s.
    void PlayUntil(size_t levels, float seconds = 120) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && bot->Levels().size() < levels; ++f)
            scene.Tick(1 / 60.0f);
        ASSERT_GE(bot->Levels().size(), levels)
            << "the level came to no end in " << seconds << " s (state "
            << static_cast<int>(PlayManager::Instance().GameState()) << ")";
    }
    // Frames until the level is played (at most 10 s: the bot buys and drags within a few).
    void UntilPlaying() {
        for (int f = 0; f < 600 && PlayManager::Instance().GameState() != GameState::Playing; ++f)
            scene.Tick(1 / 60.0f);
        ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing) << "play did not start in 10 s";
    }
    eng::Scene scene{3};
    GameScene game;
    GameBot* bot = nullptr;
};

TEST_F(GameBotTest, PlaysTheFirstLevelToItsEndAndReadsTheResult) {
    Start();
    bot->BuyUpgrades = false;
    ASSERT_NO_FATAL_FAILURE(PlayUntil(1));
    const BotLevel& l = bot->Levels()[0];
    EXPECT_EQ(l.Level, 1);
    EXPECT_EQ(l.Kind, "Normal");
    EXPECT_EQ(l.Result, "Won") << "level 1 is a gentle first fight";
    EXPECT_GT(l.Enemies, 0);
    EXPECT_EQ(l.EnemiesRemoved, l.Enemies);
    EXPECT_GT(l.PlayersSpawned, 0);
    EXPECT_GT(l.Seconds, 1);
    EXPECT_EQ(l.CoinsAfter, 150);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), 150);
    EXPECT_EQ(PlayerPrefsManager::Instance().CurrentLevel(), 2);
    EXPECT_EQ(l.Upgrades, "1/1/1");
    EXPECT_TRUE(l.Note.empty());
    // It claims on the result screen; once the coins have landed the next level waits at the start
    // screen.
    for (int f = 0; f < 300 && !dl::test::ScreenShown("UIStart"); ++f) scene.Tick(1 / 60.0f);
    ASSERT_TRUE(dl::test::ScreenShown("UIStart")) << "the start screen did not come back in 5 s";
    EXPECT_FALSE(dl::test::ScreenShown("UIFinish"));
    EXPECT_EQ(PlayManager::Instance().PlayingLv(), 2);
}

// From the second level the upgrade button is offered. With the shipped prices (spawn count 100,
// 250; spawn interval 120, 250) 450 coins buy the spawn count (100), which brings the spawn-interval
// item, then the spawn interval (120); 230 are left, under both next prices. The dice item is
// offered only from the fifth spawn-count level.
TEST_F(GameBotTest, BuysTheUpgradesItsCoinsAffordCheapestFirst) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.PlayerCoin(450);
    prefs.CurrentLevel(2);
    Start();
    ASSERT_NO_FATAL_FAILURE(UntilPlaying());
    EXPECT_EQ(prefs.BirthCountLevel(), 2);
    EXPECT_EQ(prefs.BirthTimeLevel(), 2);
    EXPECT_EQ(prefs.DiceTimeLevel(), 1);
    EXPECT_EQ(prefs.PlayerCoin(), 230);
}

// At the first level there is no upgrade button to tap: nothing is bought.
TEST_F(GameBotTest, BuysNothingAtTheFirstLevel) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.PlayerCoin(450);
    Start();
    ASSERT_NO_FATAL_FAILURE(UntilPlaying());
    EXPECT_EQ(prefs.PlayerCoin(), 450);
    EXPECT_EQ(prefs.BirthCountLevel(), 1);
}

TEST_F(GameBotTest, BuysNothingWhenToldNotTo) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.PlayerCoin(300);
    prefs.CurrentLevel(2);
    Start();
    bot->BuyUpgrades = false;
    ASSERT_NO_FATAL_FAILURE(UntilPlaying());
    EXPECT_EQ(prefs.BirthCountLevel(), 1);
    EXPECT_EQ(prefs.PlayerCoin(), 300);
}

// A saved game whose next level is a chest level: the bot plays it to the end of its time (with no
// chest yet, nothing is hit and nothing paid), whether it runs before the start-up's first frame or
// after it; the next level is a normal one.
class GameBotChestTest : public GameBotTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameBotChestTest, PlaysAChestLevelToTheEndOfItsTime) {
    eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(GameType::Chest));
    PlayerPrefsManager::Instance().CurrentLevel(3);
    Start(/*botFirst=*/GetParam());
    bot->BuyUpgrades = false;
    ASSERT_NO_FATAL_FAILURE(PlayUntil(1, 60));
    const BotLevel& l = bot->Levels()[0];
    EXPECT_EQ(l.Kind, "Chest");
    EXPECT_EQ(l.Level, 2) << "the chest level carries the number of the normal level before it";
    EXPECT_EQ(l.Result, "Won");
    EXPECT_NEAR(l.Seconds, 45, 0.5f);
    EXPECT_EQ(PlayerPrefsManager::Instance().CurrentLevel(), 3) << "a chest level does not move the level on";
    EXPECT_EQ(PlayManager::Instance().GameType(), GameType::Normal);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, GameBotChestTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "BotFirst" : "StartUpFirst"; });

// A boss level is its boss: the bot aims at it as at any enemy, and the boss's death by blood ends
// the level and pays the boss's reward.
TEST_F(GameBotTest, PlaysABossLevelToTheBosssEnd) {
    eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(GameType::Boss));
    PlayerPrefsManager::Instance().CurrentLevel(5);
    Start();
    bot->BuyUpgrades = false;
    ASSERT_NO_FATAL_FAILURE(PlayUntil(1));
    const BotLevel& l = bot->Levels()[0];
    EXPECT_EQ(l.Kind, "Boss");
    EXPECT_EQ(l.Level, 4) << "the boss level carries the number of the normal level before it";
    EXPECT_EQ(l.Enemies, 1) << "the boss is the level's one enemy";
    EXPECT_TRUE(l.Note.empty()) << l.Note;
    // The boss of level 5 has 25 blood; on this seed the crowd brings it down.
    EXPECT_EQ(l.Result, "Won");
    EXPECT_EQ(l.EnemiesRemoved, 1);
    EXPECT_EQ(l.CoinsAfter, 175) << "the boss level's reward";
    EXPECT_EQ(PlayerPrefsManager::Instance().CurrentLevel(), 5) << "a boss level does not move the level on";
    EXPECT_EQ(PlayManager::Instance().GameType(), GameType::Normal);
}

// A player throws at the boss and at the chest, the only opponent on the lane, as far as a throw
// goes: at each of the bot's throws after the one that starts play (aimed before the opponent is
// out), the landing ring it let go at (what the player sees)
// lies on the line from the hand to the opponent, on the opponent when the opponent is within a
// throw's reach and at the end of the reach when it is farther. The chest stands beyond any throw;
// the boss walks into reach, and the dice then land on it.
class GameBotAimTest : public GameBotTest, public ::testing::WithParamInterface<GameType> {};

TEST_P(GameBotAimTest, ThrowsAtTheOneOpponent) {
    eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(GetParam()));
    PlayerPrefsManager::Instance().CurrentLevel(5);
    Start();
    bot->BuyUpgrades = false;
    const BotThrower* hand = bot->Thrower();
    ASSERT_NE(hand, nullptr);
    const DicePathTip* path = DiceControlInfo::Instance()->PSControl();
    ASSERT_NE(path->LineDiTrf, nullptr);
    const eng::GameObject& target =
        GetParam() == GameType::Boss ? game.Boss->BossInfo->GetGameObject() : game.Chest->GetGameObject();
    auto lane = [](eng::Vec3 p) { return eng::Vec2(p.x, p.z); };
    int aimed = 0, onIt = 0;
    // 40 s: the boss comes within reach in about 20, and falls soon after.
    for (int f = 0; f < 40 * 60 && (GetParam() == GameType::Boss ? onIt < 1 : aimed < 4); ++f) {
        const int before = hand->Throws();
        scene.Tick(1 / 60.0f);
        if (hand->Throws() == before || before == 0 || !target.ActiveInHierarchy()) continue;
        ++aimed;
        const eng::Vec2 from = lane(path->GetTransform().Position());
        const eng::Vec2 ring = lane(path->LineDiTrf->GetTransform().Position());
        const eng::Vec2 to = lane(target.GetTransform().Position());
        const float reach = path->MoveTime * path->HorSpeed * 0.6f;  // the strongest stroke
        SCOPED_TRACE(::testing::Message() << "throw " << aimed << " lands at (" << ring.x << ", " << ring.y
                                          << "), the opponent is at (" << to.x << ", " << to.y << ")");
        if (glm::distance(from, to) <= reach) {
            EXPECT_LT(glm::distance(ring, to), 1.0f) << "within reach: on the opponent";
            ++onIt;
        } else {
            const eng::Vec2 along = glm::normalize(to - from);
            EXPECT_NEAR(glm::distance(from, ring), reach, 0.3f) << "beyond reach: as far as a throw goes";
            EXPECT_GT(glm::dot(glm::normalize(ring - from), along), 0.999f) << "towards the opponent";
        }
    }
    EXPECT_GE(aimed, 4) << "throws in play";
    if (GetParam() == GameType::Boss) {
        EXPECT_GE(onIt, 1) << "a throw at the boss within reach";
    }
}

INSTANTIATE_TEST_SUITE_P(BossAndChest, GameBotAimTest, ::testing::Values(GameType::Boss, GameType::Chest),
                         [](const auto& p) { return p.param == GameType::Boss ? "Boss" : "Chest"; });

TEST_F(GameBotTest, GivesUpALevelThatRunsTooLongAndSetsItUpAgain) {
    Start();
    bot->BuyUpgrades = false;
    bot->MaxLevelSeconds = 2;
    ASSERT_NO_FATAL_FAILURE(PlayUntil(1, 10));
    EXPECT_EQ(bot->Levels()[0].Result, "GaveUp");
    scene.Tick(1 / 60.0f);  // the home button's tap is delivered
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart);
    EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
    EXPECT_EQ(PlayerPrefsManager::Instance().CurrentLevel(), 1) << "nothing was paid or passed";
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), 0);
}

// As dicelane-sim plays by default: every ad fills. The interstitial over the result screen of the
// level that ends 20 s after the start is looked at and closed with its button, and play goes on.
TEST_F(GameBotTest, ClosesTheInterstitialsBetweenLevels) {
    GameServices::UseAds(std::make_unique<SimulatedAds>());
    Start();
    bot->BuyUpgrades = false;
    // Each showing is timed on its own: how many fall in three levels depends on their lengths.
    int showings = 0, frames = 0, longest = 0;
    for (int f = 0; f < 180 * 60 && bot->Levels().size() < 3; ++f) {
        scene.Tick(1 / 60.0f);
        if (SimulatedAdsView::Instance()->Interstitial->ActiveInHierarchy()) {
            if (frames++ == 0) ++showings;
            longest = std::max(longest, frames);
        } else {
            frames = 0;
        }
    }
    ASSERT_EQ(bot->Levels().size(), 3u) << "play went on past the ads";
    EXPECT_GT(showings, 0) << "an interstitial was shown";
    EXPECT_LE(longest, static_cast<int>((bot->AdDelay + 0.1f) * 60)) << "and each closed after a look";
}

}  // namespace
