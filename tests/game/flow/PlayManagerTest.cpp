// The play controller: the cycle of level kinds and what each result pays and saves, the guards
// around results, the start sequence frame by frame, what a set-up does and in which order, and a
// whole generated level fought to its end on the real physics.

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/io/MemorySettingsStore.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "game/ai/GameLevel.h"
#include "game/ai/StickmanAi.h"
#include "game/core/PlayControl.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/AppInit.h"
#include "game/flow/PlayManager.h"
#include "game/progress/GameUpgrade.h"
#include "game/scene/CloudEffect.h"
#include "tests/engine/io/SqliteTestFiles.h"
#include "tests/engine/io/TempDir.h"
#include "tests/game/flow/FlowScene.h"
#include "tests/support/Fixture.h"

namespace {

using flow_test::FlowScene;

class PlayManagerTest : public dl::test::Fixture {
protected:
    PlayManager& Play() { return PlayManager::Instance(); }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    eng::SettingsStore& Store() { return eng::Settings::Current(); }
    int32_t SavedKind() { return Store().GetInt("CurrentGameType", 0); }
    // Sets up the saved kind, skips the start and wins it.
    void Win(int chestHits = 0) {
        Play().PlayBySavedKind();
        Play().SetGameStateForTest(GameState::Playing);
        for (int i = 0; i < chestHits; ++i) Play().OnTouchedChest();
        Play().OnGameCompleted();
    }
};

TEST_F(PlayManagerTest, WinsFollowTheCycleOfKindsAndPayTheirRewards) {
    struct Step {
        GameType played;
        int32_t playingLv;  // the level number Play was given (chest and boss levels keep the last)
        int32_t reward;
        GameType next;
        int32_t counter;  // saved CurrentLevel afterwards
        int32_t coins;
    };
    // Three chest hits in each chest level. Chest and boss levels keep the number of the last
    // normal level.
    const Step cycle[] = {
        {GameType::Normal, 1, 150, GameType::Normal, 2, 150},
        {GameType::Normal, 2, 150, GameType::Chest, 3, 300},
        {GameType::Chest, 2, 15, GameType::Normal, 3, 315},
        {GameType::Normal, 3, 150, GameType::Normal, 4, 465},
        {GameType::Normal, 4, 150, GameType::Boss, 5, 615},
        {GameType::Boss, 4, 175, GameType::Normal, 5, 790},
        {GameType::Normal, 5, 150, GameType::Normal, 6, 940},
        {GameType::Normal, 6, 150, GameType::Chest, 7, 1090},
        {GameType::Chest, 6, 15, GameType::Normal, 7, 1105},
        {GameType::Normal, 7, 150, GameType::Normal, 8, 1255},
        {GameType::Normal, 8, 150, GameType::Boss, 9, 1405},
        {GameType::Boss, 8, 175, GameType::Normal, 9, 1580},
    };
    for (size_t i = 0; i < std::size(cycle); ++i) {
        const Step& s = cycle[i];
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_EQ(Play().GameType(), s.played);
        Win(s.played == GameType::Chest ? 3 : 0);
        EXPECT_EQ(Play().GameState(), GameState::Completed);
        EXPECT_EQ(Play().PlayingLv(), s.playingLv);
        EXPECT_EQ(Play().RewardCount, s.reward);
        EXPECT_EQ(SavedKind(), static_cast<int32_t>(s.next));
        EXPECT_EQ(Prefs().CurrentLevel(), s.counter);
        EXPECT_EQ(Prefs().PlayerCoin(), s.coins);
    }
}

TEST_F(PlayManagerTest, AChestLevelWithoutHitsPaysNothing) {
    Store().SetInt("CurrentGameType", 1);
    Win(0);
    EXPECT_EQ(Prefs().PlayerCoin(), 0);
    EXPECT_EQ(SavedKind(), 0);
    EXPECT_EQ(Prefs().CurrentLevel(), 1);
}

TEST_F(PlayManagerTest, ALossPaysTwentyFiveAndReplaysTheSameLevel) {
    for (int32_t kind : {0, 1, 2}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Store().SetInt("CurrentGameType", kind);
        Prefs().CurrentLevel(4);
        Prefs().PlayerCoin(100);
        Play().PlayBySavedKind();
        Play().SetGameStateForTest(GameState::Playing);
        Play().OnGameFailed();
        EXPECT_EQ(Play().GameState(), GameState::Failed);
        EXPECT_EQ(Play().RewardCount, 25);
        EXPECT_EQ(Prefs().PlayerCoin(), 125);
        EXPECT_EQ(SavedKind(), kind);
        EXPECT_EQ(Prefs().CurrentLevel(), 4);
    }
}

TEST_F(PlayManagerTest, ASavedKindOutsideTheCyclePlaysANormalLevelAndIsLeftAsItIs) {
    for (int32_t bad : {3, 7, -1, INT32_MIN}) {
        Store().SetInt("CurrentGameType", bad);
        Prefs().CurrentLevel(3);
        EXPECT_EQ(Play().GameType(), GameType::Normal) << bad;
        Play().PlayBySavedKind();
        EXPECT_EQ(Play().GameState(), GameState::WaitingToStart) << bad;
        EXPECT_EQ(Play().PlayingLv(), 3) << bad;
        EXPECT_EQ(Play().RewardCount, 150) << bad;
        EXPECT_EQ(SavedKind(), bad);
    }
    // Winning it writes a kind of the cycle over the bad one (level 3 is odd: Normal again).
    Play().SetGameStateForTest(GameState::Playing);
    Play().OnGameCompleted();
    EXPECT_EQ(SavedKind(), 0);
    EXPECT_EQ(Prefs().CurrentLevel(), 4);
}

TEST_F(PlayManagerTest, ASavedLevelBelowOnePlaysLevelOne) {
    for (int32_t bad : {0, -5, INT32_MIN}) {
        Prefs().CurrentLevel(bad);
        Play().PlayBySavedKind();
        EXPECT_EQ(Play().PlayingLv(), 1) << bad;
        EXPECT_EQ(Play().LeftEnemy(), GameLevel::Instance().GetLevelInfoByIndex(1).EnemyCount) << bad;
    }
    Play().Play(-3);
    EXPECT_EQ(Play().PlayingLv(), 1);
    // The win counts on from level 1.
    Play().SetGameStateForTest(GameState::Playing);
    Play().OnGameCompleted();
    EXPECT_EQ(Prefs().CurrentLevel(), 2);
}

// A result the store cannot save yet is held by it: the game shows and plays on from it, the dev
// log says it waits, and it is saved once the store can write.
TEST_F(PlayManagerTest, AResultThatCannotBeSavedYetIsHeldAndPlayedOn) {
    auto store = std::make_unique<eng::MemorySettingsStore>();
    eng::MemorySettingsStore& memory = *store;
    eng::Settings::Use(std::move(store));
    Prefs().CurrentLevel(2);
    Prefs().PlayerCoin(40);
    Play().Play(2);
    Play().SetGameStateForTest(GameState::Playing);
    memory.FailWrites(true);
    Play().OnGameCompleted();
    EXPECT_EQ(Play().GameState(), GameState::Completed);
    EXPECT_EQ(Prefs().PlayerCoin(), 190);
    EXPECT_EQ(Prefs().CurrentLevel(), 3);
    EXPECT_EQ(SavedKind(), 1) << "level 2 won: a chest level is next";
    EXPECT_TRUE(memory.HasUnsavedProgress());
    EXPECT_TRUE(eng::DevLog::Contains("the win of level 2 is not saved yet", eng::LogLevel::Warn));

    // The chest level comes next, and a loss there pays its 25 on top.
    Play().PlayBySavedKind();
    EXPECT_EQ(Play().RewardCount, 0) << "a chest level was set up";
    Play().SetGameStateForTest(GameState::Playing);
    Play().OnGameFailed();
    EXPECT_EQ(Prefs().PlayerCoin(), 215);
    EXPECT_TRUE(
        eng::DevLog::Contains("the coins of the loss of level 2 are not saved yet", eng::LogLevel::Warn));

    memory.FailWrites(false);
    EXPECT_TRUE(memory.Flush());
    EXPECT_FALSE(memory.HasUnsavedProgress());
}

// The spawners, the fighters and the defeat line read the state and report through PlayControl: the
// controller is that from its first use until it is reset, and the freed one is never asked.
TEST_F(PlayManagerTest, ItIsThePlayControlTheLaneReportsToUntilItIsReset) {
    PlayManager& play = Play();
    EXPECT_EQ(&PlayControl::Current(), &play);
    play.PlayBySavedKind();
    play.SetGameStateForTest(GameState::Playing);
    EXPECT_TRUE(PlayControl::IsPlaying());
    play.SetLeftEnemyForTest(1);
    PlayControl::Current().DelEnemy();
    EXPECT_EQ(play.GameState(), GameState::Completed);
    EXPECT_FALSE(PlayControl::IsPlaying());

    Play().SetGameStateForTest(GameState::Playing);
    eng::ProcessReset::ResetAll();
    EXPECT_FALSE(PlayControl::IsPlaying());
    EXPECT_EQ(&PlayControl::Current(), &Play());
}

TEST_F(PlayManagerTest, CoinsAndLevelSurviveReopeningTheSavedGame) {
    dl::test::TempDir dir;
    eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "settings.db"));
    Win();
    Win();
    // A new run on the same file.
    eng::ProcessReset::ResetAll();
    eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "settings.db"));
    EXPECT_EQ(Prefs().PlayerCoin(), 300);
    EXPECT_EQ(Prefs().CurrentLevel(), 3);
    EXPECT_EQ(Play().GameType(), GameType::Chest);
}

// Values edited by hand in the save file: a win reads them as the store reads them and builds on
// them, and never puts a reward in the place of a balance it could not read.
TEST_F(PlayManagerTest, AWinBuildsOnHandEditedValues) {
    struct Case {
        const char* coins;  // as SQL
        const char* level;
        int32_t coinsAfter, levelAfter;
    };
    const Case cases[] = {
        {"1099511627776", "1099511627776", INT32_MAX, INT32_MAX},  // 2^40: the top of the range
        {"'5000'", "' 7 '", 5150, 8},                              // numbers written as text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.coins) + ", " + c.level);
        dl::test::TempDir dir;
        { eng::SqliteSettingsStore made(dir / "settings.db"); }
        dl::test::SqlOn(dir / "settings.db", std::string("INSERT INTO settings VALUES ('PlayerCoin', ") +
                                                 c.coins + "), ('CurrentLevel', " + c.level + ")");
        eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "settings.db"));
        Win();
        EXPECT_EQ(Prefs().PlayerCoin(), c.coinsAfter);
        EXPECT_EQ(Prefs().CurrentLevel(), c.levelAfter);
        eng::Settings::Use(nullptr);
        EXPECT_EQ(dl::test::SqlOn(dir / "settings.db", "SELECT value FROM settings WHERE key = 'PlayerCoin'"),
                  std::to_string(c.coinsAfter));
    }
}

TEST_F(PlayManagerTest, CoinSumsStopAtTheTopOfTheRange) {
    Prefs().PlayerCoin(INT32_MAX - 100);
    Win();
    EXPECT_EQ(Prefs().PlayerCoin(), INT32_MAX);
    Play().PlayBySavedKind();
    Play().SetGameStateForTest(GameState::Playing);
    Play().OnGameFailed();
    EXPECT_EQ(Prefs().PlayerCoin(), INT32_MAX);
}

TEST_F(PlayManagerTest, ResultsActOnlyWhilePlaying) {
    for (GameState state :
         {GameState::WaitingToStart, GameState::PrePlaying, GameState::Completed, GameState::Failed}) {
        Prefs().PlayerCoin(10);
        Play().Play(1);
        Play().SetGameStateForTest(state);
        Play().OnGameCompleted();
        Play().OnGameFailed();
        EXPECT_EQ(Play().GameState(), state) << static_cast<int>(state);
        EXPECT_EQ(Prefs().PlayerCoin(), 10) << static_cast<int>(state);
        EXPECT_EQ(Prefs().CurrentLevel(), 1) << static_cast<int>(state);
    }
    // A second result of the same level changes nothing either.
    Play().SetGameStateForTest(GameState::Playing);
    Play().OnGameFailed();
    Play().OnGameCompleted();
    EXPECT_EQ(Play().GameState(), GameState::Failed);
    EXPECT_EQ(Prefs().PlayerCoin(), 35);
}

TEST_F(PlayManagerTest, TheLastEnemyWinsOnlyWhilePlaying) {
    Play().Play(1);
    Play().SetGameStateForTest(GameState::Playing);
    Play().SetLeftEnemyForTest(2);
    Play().DelEnemy();
    EXPECT_EQ(Play().LeftEnemy(), 1);
    EXPECT_EQ(Play().GameState(), GameState::Playing);
    Play().DelEnemy();
    EXPECT_EQ(Play().LeftEnemy(), 0);
    EXPECT_EQ(Play().GameState(), GameState::Completed);

    // With none left, one more makes -1 and wins nothing; the last one before Playing wins nothing.
    Play().Play(1);
    Play().SetGameStateForTest(GameState::Playing);
    Play().SetLeftEnemyForTest(0);
    Play().DelEnemy();
    EXPECT_EQ(Play().LeftEnemy(), -1);
    EXPECT_EQ(Play().GameState(), GameState::Playing);
    Play().SetGameStateForTest(GameState::PrePlaying);
    Play().SetLeftEnemyForTest(1);
    Play().DelEnemy();
    EXPECT_EQ(Play().GameState(), GameState::PrePlaying);
}

class StartSequence : public PlayManagerTest {
protected:
    // Made after the fixture's reset, which forgets every registered instance.
    void SetUp() override {
        PlayManagerTest::SetUp();
        scene.CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
    }
    eng::Scene scene;
};

TEST_F(StartSequence, GoesThroughPrePlayingForTwoFrames) {
    Play().Play(1);
    scene.Tick(flow_test::kFrame);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    Play().OnGameStart();
    EXPECT_EQ(Play().GameState(), GameState::PrePlaying);
    scene.Tick(flow_test::kFrame);
    EXPECT_EQ(Play().GameState(), GameState::PrePlaying);
    // A second drag while the sequence runs does not start it again.
    Play().OnGameStart();
    scene.Tick(flow_test::kFrame);
    EXPECT_EQ(Play().GameState(), GameState::Playing);
    Play().OnGameStart();
    scene.Tick(flow_test::kFrame);
    EXPECT_EQ(Play().GameState(), GameState::Playing);
}

TEST_F(StartSequence, EverySetUpStopsARunningStart) {
    const std::function<void()> setUps[] = {[&] { Play().Play(1); }, [&] { Play().Play(2); },
                                            [&] { Play().PlayChest(); }, [&] { Play().PlayBoss(); }};
    for (size_t i = 0; i < std::size(setUps); ++i) {
        Play().Play(1);
        Play().OnGameStart();
        scene.Tick(flow_test::kFrame);
        ASSERT_EQ(Play().GameState(), GameState::PrePlaying) << i;
        // Home, or a new level, during the start: the level waits behind the start screen again.
        setUps[i]();
        for (int f = 0; f < 4; ++f) scene.Tick(flow_test::kFrame);
        EXPECT_EQ(Play().GameState(), GameState::WaitingToStart) << i;
        // And the next drag starts it as usual.
        Play().OnGameStart();
        scene.Tick(flow_test::kFrame);
        scene.Tick(flow_test::kFrame);
        EXPECT_EQ(Play().GameState(), GameState::Playing) << i;
    }
}

TEST_F(PlayManagerTest, WithoutAStepRunnerPlayStartsAtOnce) {
    Play().Play(1);
    Play().OnGameStart();
    EXPECT_EQ(Play().GameState(), GameState::Playing);
    EXPECT_TRUE(eng::DevLog::Contains("no CoroutineMgr", eng::LogLevel::Error));
}

class PlayManagerScene : public PlayManagerTest {
protected:
    void SetUp() override {
        PlayManagerTest::SetUp();
        lane = std::make_unique<FlowScene>();
    }
    void TearDown() override {
        lane.reset();
        PlayManagerTest::TearDown();
    }
    std::unique_ptr<FlowScene> lane;
};

TEST_F(PlayManagerScene, ASetUpClearsTheLastLevelBeforeItCountsTheNewOne) {
    lane->WriteLevel(1, flow_test::LevelText(5, {{{"Stickman_x1.5", 2}}, {{"Stickman_x2", 1}}}));
    lane->WriteLevel(2, flow_test::LevelText(5, {{{"Stickman_x1.5", 4}, {"Stickman_x3", 1}}}));
    Play().Play(1);
    Play().OnGameStart();
    lane->Frames(3);
    ASSERT_EQ(Play().GameState(), GameState::Playing);
    // Both stands released on the first frame of play; a few player units stand on the lane too.
    EXPECT_EQ(lane->UnitsInUse(StickmanType::Enemy), 3);
    lane->creator->CreateStickmen({0, 0, 0}, 3, StickmanType::Player, "Stickman_x1.5", "Blue");
    ASSERT_EQ(lane->UnitsInUse(StickmanType::Player), 3);
    StickmanAi::Stop();

    Play().Play(2);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(lane->UnitsInUse(StickmanType::Enemy), 0);
    EXPECT_EQ(lane->UnitsInUse(StickmanType::Player), 0);
    // Hiding the old enemies counted down; the new count came after.
    EXPECT_EQ(Play().LeftEnemy(), 5);
    EXPECT_EQ(Play().PlayingLv(), 2);
    EXPECT_EQ(Play().RewardCount, 150);
    // No puff for units cleared away, and puffs and walking are back on for the new level.
    for (const auto& puff : lane->clouds->Effects) EXPECT_FALSE(puff->IsUsing());
    EXPECT_TRUE(CloudEffect::EffectEnable());
    EXPECT_EQ(StickmanAi::StopRate, 1);
    // The enemy side is on with level 2's single stand ready; the chests are off.
    EXPECT_TRUE(lane->enemySide->ActiveSelf());
    EXPECT_FALSE(lane->chests->ActiveSelf());
    ASSERT_EQ(lane->enemyBirth->BirthInfos.size(), 1u);
    EXPECT_EQ(lane->enemyBirth->BirthInfos[0].CurrentIndex, 0);
    EXPECT_EQ(Play().EnemyColor(), lane->enemyBirth->EnemyColor());
    EXPECT_NE(Play().EnemyColor(), "");
}

// Even level L shows layout ((L - 1) / 2) mod n; every other level shows none, whatever the level
// before left on (after a restart, or with layouts built switched on, they may all be on).
TEST_F(PlayManagerScene, EvenLevelsShowAnObstacleLayoutInTurnAndOtherLevelsNone) {
    auto shown = [&] {
        int index = -1;
        for (int i = 0; i < lane->obstacles->SceneCount(); ++i)
            if (lane->obstacles->Scenes[i]->ActiveSelf()) index = index == -1 ? i : -2;
        return index;
    };
    auto allOn = [&] {
        for (eng::GameObject* layout : lane->obstacles->Scenes) layout->SetActive(true);
    };
    struct Case {
        int level, layout;
    };
    for (Case c : {Case{2, 0}, Case{4, 1}, Case{6, 2}, Case{8, 0}, Case{10, 1}, Case{1, -1}, Case{3, -1}}) {
        allOn();
        Play().Play(c.level);
        EXPECT_EQ(shown(), c.layout) << "level " << c.level;
    }
    Play().Play(2);
    Play().Play(11);
    EXPECT_EQ(shown(), -1) << "an odd level after an even one";
    allOn();
    Play().PlayChest();
    EXPECT_EQ(shown(), -1);
    allOn();
    Play().PlayBoss();
    EXPECT_EQ(shown(), -1);
}

// A scene without layouts (their files missing) plays its even levels without any.
TEST_F(PlayManagerScene, EvenLevelsPlayWithNoLayoutsAtAll) {
    lane->obstacles->Scenes.clear();
    Play().Play(2);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(Play().PlayingLv(), 2);
}

TEST_F(PlayManagerScene, ChestAndBossLevelsSwitchTheEnemySideOff) {
    Play().Play(3);
    const int32_t lv = Play().PlayingLv();
    Play().PlayChest();
    EXPECT_FALSE(lane->enemySide->ActiveSelf());
    EXPECT_TRUE(lane->chests->ActiveSelf());
    EXPECT_EQ(Play().RewardCount, 0);
    EXPECT_EQ(Play().PlayingLv(), lv);
    Store().SetInt("CurrentGameType", 1);
    EXPECT_EQ(Play().EnemyColor(), "");

    // A boss level: no waves and no chests, one enemy to remove (the boss), the boss's reward.
    Prefs().CurrentLevel(3);
    Play().PlayBoss();
    EXPECT_FALSE(lane->enemySide->ActiveSelf());
    EXPECT_FALSE(lane->chests->ActiveSelf());
    EXPECT_EQ(Play().PlayingLv(), lv);
    EXPECT_EQ(Play().LeftEnemy(), 1);
    EXPECT_EQ(Play().RewardCount, 175);
}

TEST_F(PlayManagerScene, AppInitReadsTheTableAndSetsUpTheSavedKindOnTheFirstFrame) {
    Prefs().BirthTimeLevel(5);
    Prefs().BirthCountLevel(4);
    Prefs().CurrentLevel(6);
    AppInit& init = lane->scene.CreateObject("AppInit").AddComponent<AppInit>();
    EXPECT_NE(GameUpgrade::Instance().PlayerUpgrade(), nullptr);
    lane->Frames(1);
    EXPECT_EQ(init.UpdatedFrame, 1);
    EXPECT_EQ(Play().PlayingLv(), 6);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    // The spawner reads the upgrade table: 2.9 s and 3 units at these levels.
    EXPECT_FLOAT_EQ(lane->playerBirth->SpaceTime, 2.9f);
    EXPECT_EQ(lane->playerBirth->BirthCount, (std::vector<int32_t>{1, 1, 1}));
    // Later frames do nothing.
    Play().Play(2);
    lane->Frames(2);
    EXPECT_EQ(Play().PlayingLv(), 2);
}

// Level 1 does not win itself: the timed spawner alone, with the fresh upgrade levels, is too slow
// for it, and the level is lost (the dice are what win it).
TEST_F(PlayManagerScene, LevelOneIsNotWonByTheTimedSpawnerAlone) {
    // The shipped level 1 on the real physics, with no dice.
    Play().PlayBySavedKind();
    Play().OnGameStart();
    const int32_t enemies = Play().LeftEnemy();
    ASSERT_EQ(enemies, GameLevel::Instance().GetLevelInfoByIndex(1).EnemyCount);
    // A level that never ends stops at 90 s.
    int frames = 0;
    while (Play().GameState() != GameState::Completed && Play().GameState() != GameState::Failed &&
           frames < 60 * 90) {
        lane->Frames(1);
        ++frames;
    }
    EXPECT_EQ(Play().GameState(), GameState::Failed) << "after " << frames / 60 << " s";
    EXPECT_GT(Play().LeftEnemy(), 0);
    EXPECT_EQ(Prefs().PlayerCoin(), 25);
    EXPECT_EQ(Prefs().CurrentLevel(), 1);
}

}  // namespace
