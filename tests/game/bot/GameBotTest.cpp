// The bot in the real game scene, on the real physics: it plays a level to its end and reads the
// result as the saved game has it, buys what its coins afford as the upgrade buttons would, stands
// a normal level in for a kind not built yet and says so, and gives up a level that runs too long.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "game/bot/GameBot.h"
#include "game/flow/PlayManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/scene/assembly/GameScene.h"
#include "tests/support/Fixture.h"

namespace {

class GameBotTest : public dl::test::Fixture {
protected:
    // `botFirst`: the bot's object is made before the scene's, so it runs before the start-up's
    // first frame.
    void Start(bool botFirst = false) {
        if (botFirst) bot = &GameBot::Add(scene);
        GameScene::Build(scene);
        if (!botFirst) bot = &GameBot::Add(scene);
    }
    // Runs frames of 1/60 s until the bot has seen `levels` levels to their end (at most `seconds`).
    void PlayUntil(size_t levels, float seconds = 600) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && bot->Levels().size() < levels; ++f)
            scene.Tick(1 / 60.0f);
        ASSERT_GE(bot->Levels().size(), levels) << "the level came to no end";
    }
    eng::Scene scene{3};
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
    // It closes the result screen and the next level waits at the start screen.
    for (int f = 0; f < 120; ++f) scene.Tick(1 / 60.0f);
    EXPECT_EQ(PlayManager::Instance().PlayingLv(), 2);
}

// With the shipped prices (spawn count 100, 160; spawn interval 120, 180; dice 150, 220) 450 coins
// buy the spawn count (100), the spawn interval (120) and the dice interval (150), and 80 are left.
TEST_F(GameBotTest, BuysTheUpgradesItsCoinsAffordCheapestFirst) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.PlayerCoin(450);
    Start();
    for (int f = 0; f < 120 && PlayManager::Instance().GameState() != GameState::Playing; ++f)
        scene.Tick(1 / 60.0f);
    ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing);
    EXPECT_EQ(prefs.BirthCountLevel(), 2);
    EXPECT_EQ(prefs.BirthTimeLevel(), 2);
    EXPECT_EQ(prefs.DiceTimeLevel(), 2);
    EXPECT_EQ(prefs.PlayerCoin(), 80);
}

TEST_F(GameBotTest, BuysNothingWhenToldNotTo) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.PlayerCoin(300);
    Start();
    bot->BuyUpgrades = false;
    for (int f = 0; f < 120 && PlayManager::Instance().GameState() != GameState::Playing; ++f)
        scene.Tick(1 / 60.0f);
    EXPECT_EQ(prefs.BirthCountLevel(), 1);
    EXPECT_EQ(prefs.PlayerCoin(), 300);
}

// A saved game whose next level is a chest level: the bot plays normal level 3 in its place and
// says so, whether it runs before the start-up's first frame or after it.
class GameBotStandInTest : public GameBotTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameBotStandInTest, StandsANormalLevelInForAChestLevelAndSaysSo) {
    eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(GameType::Chest));
    PlayerPrefsManager::Instance().CurrentLevel(3);
    Start(/*botFirst=*/GetParam());
    bot->BuyUpgrades = false;
    ASSERT_NO_FATAL_FAILURE(PlayUntil(1, 200));
    const BotLevel& l = bot->Levels()[0];
    EXPECT_EQ(l.Level, 3);
    EXPECT_EQ(l.Kind, "Chest");
    EXPECT_NE(l.Note.find("chest levels are not built yet"), std::string::npos) << l.Note;
    EXPECT_GT(l.Enemies, 0) << "a normal level was played";
    EXPECT_NE(l.Result, "GaveUp");
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, GameBotStandInTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "BotFirst" : "StartUpFirst"; });

TEST_F(GameBotTest, GivesUpALevelThatRunsTooLongAndSetsItUpAgain) {
    Start();
    bot->BuyUpgrades = false;
    bot->MaxLevelSeconds = 2;
    ASSERT_NO_FATAL_FAILURE(PlayUntil(1, 10));
    EXPECT_EQ(bot->Levels()[0].Result, "GaveUp");
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(PlayerPrefsManager::Instance().CurrentLevel(), 1) << "nothing was paid or passed";
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), 0);
}

}  // namespace
