// The analytics of played games, read back from the JSON-lines file the desktop services write:
// the game scene, the bot playing through the screens, and the saved game between two runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "game/bot/GameBot.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesktopAnalytics.h"
#include "game/services/DesktopStats.h"
#include "game/services/GameServices.h"
#include "tests/engine/io/TempDir.h"
#include "tests/game/services/AnalyticsFileReader.h"
#include "tests/support/Fixture.h"

namespace {

using Events = std::vector<std::string>;

class AnalyticsPlayedGameTest : public dl::test::Fixture {
protected:
    void TearDown() override {
        eng::Settings::Use(nullptr);
        Fixture::TearDown();
    }
    // One run of the game on the saved game in `dir`: the apps' desktop services, the scene and the
    // bot, until the bot has seen `levels` levels to their end (at most `seconds` of play).
    std::vector<BotLevel> Run(size_t levels, float seconds) {
        eng::ProcessReset::ResetAll();
        eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "settings.db"));
        auto file = std::make_shared<AnalyticsFile>(dir / AnalyticsFile::kFileName);
        GameServices::UseAnalytics(std::make_unique<DesktopAnalytics>(file));
        GameServices::UseStats(std::make_unique<DesktopStats>(file));
        eng::Scene scene{3};
        GameScene::Build(scene);
        GameBot& bot = GameBot::Add(scene);
        bot.BuyUpgrades = false;
        for (int f = 0; f < static_cast<int>(seconds * 60) && bot.Levels().size() < levels; ++f)
            scene.Tick(1 / 60.0f);
        EXPECT_EQ(bot.Levels().size(), levels) << "the levels came to no end in " << seconds << " s";
        // The dependency check answers from its own thread within moments; ten seconds of frames
        // bound the wait.
        for (int f = 0; f < 600 && !AnalyticsManager::ServiceInitialized(); ++f) scene.Tick(1 / 60.0f);
        EXPECT_TRUE(AnalyticsManager::ServiceInitialized())
            << "the dependency check's answer never reached the main thread";
        playingLv = PlayManager::Instance().PlayingLv();
        return bot.Levels();
    }
    Events Read() const { return dl::test::AnalyticsEvents(dir / AnalyticsFile::kFileName); }

    dl::test::TempDir dir;
    int32_t playingLv = 0;  // the level the last run set up last
};

// The events of one service, in file order.
Events OfService(const Events& all, const std::string& service) {
    Events out;
    for (const std::string& e : all)
        if (e.rfind(service + " ", 0) == 0) out.push_back(e);
    return out;
}

// A fresh install plays levels 1 and 2 (both normal) and a third level: the chest level after a
// won level 2, or level 2 again after a lost one. Then a second run of the same installation sets
// up the level the save says. Every level event carries the normal level's number.
TEST_F(AnalyticsPlayedGameTest, AFreshInstallThenASecondRunTellTheirLevelsInOrder) {
    const std::vector<BotLevel> first = Run(3, 180);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(first[0].Result, "Won") << "level 1 is a gentle first fight";
    Events expected = {"stats Start",        "stats Level enter=1", "stats Level 1st_enter=1",
                       "stats Level pass=1", "stats Level enter=2", "stats Level 1st_enter=2"};
    if (first[1].Result == "Won") {
        // The chest level sends nothing, neither when it is set up nor when its time is up.
        ASSERT_EQ(first[2].Kind, "Chest");
        expected.push_back("stats Level pass=2");
    } else {
        // Lost: level 2 again, entered but not for the first time.
        expected.insert(expected.end(), {"stats Level fail=2", "stats Level enter=2"});
        expected.push_back(first[2].Result == "Won" ? "stats Level pass=2" : "stats Level fail=2");
    }
    const Events firstRun = Read();
    EXPECT_EQ(OfService(firstRun, "stats"), expected);
    // The first service's login comes once its dependency check has answered, after the first
    // frame's set-up.
    EXPECT_EQ(OfService(firstRun, "analytics"), Events{"analytics login"});
    const auto login = std::find(firstRun.begin(), firstRun.end(), "analytics login");
    const auto firstEnter = std::find(firstRun.begin(), firstRun.end(), "stats Level 1st_enter=1");
    EXPECT_LT(firstEnter - firstRun.begin(), login - firstRun.begin());

    // The second run: no "Start"; "1st_enter" only for a level beyond the 2 entered before.
    Run(0, 1);
    const Events all = Read();
    ASSERT_GE(all.size(), firstRun.size());
    const Events second(all.begin() + static_cast<std::ptrdiff_t>(firstRun.size()), all.end());
    const std::string next = std::to_string(playingLv);
    Events expectedSecond = {"stats Level enter=" + next};
    if (playingLv > 2) expectedSecond.push_back("stats Level 1st_enter=" + next);
    expectedSecond.push_back("analytics login");
    EXPECT_EQ(second, expectedSecond);
}

// A level lost in the middle of play: "fail" with its number, then the replay's "enter" without a
// second "1st_enter".
TEST_F(AnalyticsPlayedGameTest, ALostLevelIsFailedAndItsReplayEnteredAgainNotForTheFirstTime) {
    eng::ProcessReset::ResetAll();
    eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "settings.db"));
    auto file = std::make_shared<AnalyticsFile>(dir / AnalyticsFile::kFileName);
    GameServices::UseStats(std::make_unique<DesktopStats>(file));
    eng::Scene scene{3};
    GameScene::Build(scene);
    GameBot::Add(scene).BuyUpgrades = false;
    for (int f = 0; f < 30 * 60 && PlayManager::Instance().GameState() != GameState::Playing; ++f)
        scene.Tick(1 / 60.0f);
    ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing) << "play did not start in 30 s";
    for (int f = 0; f < 30; ++f) scene.Tick(1 / 60.0f);  // half a second into the fight
    ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing);
    PlayManager::Instance().OnGameFailed();
    // The bot claims on the failed screen; back at the start screen, level 1 is set up again.
    for (int f = 0; f < 30 * 60 && PlayManager::Instance().GameState() != GameState::WaitingToStart; ++f)
        scene.Tick(1 / 60.0f);
    ASSERT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart) << "no new set-up in 30 s";
    EXPECT_EQ(Read(), (Events{"stats Start", "stats Level enter=1", "stats Level 1st_enter=1",
                              "stats Level fail=1", "stats Level enter=1"}));
}

}  // namespace
