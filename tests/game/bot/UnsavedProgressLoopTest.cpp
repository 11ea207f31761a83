// The whole loop over a save that cannot be written: the bot plays three levels through the screens
// in the real game scene while every write fails (or the file could only be opened for reading at
// start-up). The coins and the level move on in what the game shows, the notice "Progress is not
// being saved" is drawn on every screen clear of the buttons, nothing is on disk; once writes work
// again the retry puts the progress in the file and the notice goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/progress/PlayerCoin.h"
#include "game/ai/ChestAi.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UIManager.h"
#include "tests/engine/io/FaultVfs.h"
#include "tests/engine/io/SqliteTestFiles.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

namespace fs = std::filesystem;
using dl::test::Fault;
using dl::test::FaultVfs;

struct Failure {
    const char* name;
    bool atStart;  // the file could not be opened for writing at all (else every write fails)
};

class UnsavedProgressLoopTest : public dl::test::Fixture, public ::testing::WithParamInterface<Failure> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        FaultVfs::Install();
        // An earlier run's save: 40 coins, level 1 next, its first start and level 1 already told
        // to the analytics (so nothing is written before the first result).
        {
            eng::SqliteSettingsStore earlier(file);
            ASSERT_TRUE(earlier.SetInt("PlayerCoin", 40));
            ASSERT_TRUE(earlier.SetInt("FirstStartRecord", 1));
            ASSERT_TRUE(earlier.SetInt("EnterMaxLevel", 1));
        }
        FaultVfs::Set(GetParam().atStart ? Fault::ReadOnlyFile : Fault::None);
        eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(
            eng::SqliteSettingsDef{.file = file, .vfs = FaultVfs::kName}));
        FaultVfs::Set(GetParam().atStart ? Fault::ReadOnlyFile : Fault::WriteFails);
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
        game = GameScene::Build(scene);
        eng::GameObject* noticeObj = scene.Find("SaveNotice");
        notice = noticeObj ? noticeObj->GetComponent<SaveNotice>() : nullptr;
        bot = &GameBot::Add(scene);
        bot->BuyUpgrades = false;
    }
    void TearDown() override {
        FaultVfs::Set(Fault::None);
        eng::Settings::Use(nullptr);
        Fixture::TearDown();
    }
    // Frames of 1/60 s until `done` (at most `seconds`); true when it happened.
    template <class F>
    bool Until(F done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) scene.Tick(1 / 60.0f);
        return done();
    }
    // Whether the canvas draws the notice's text this frame; when it does, it must be on screen and
    // over no element that takes a tap (the full-screen play area and mask aside).
    bool NoticeDrawn(const std::string& when) {
        auto& canvases = scene.System<eng::CanvasSystem>();
        canvases.SyncLayout();
        const eng::Vec2 screen = canvases.ScreenSize();
        bool drawn = false;
        canvases.ForEachGraphic([&](eng::Graphic& g, const eng::Canvas&) {
            if (&g == notice->Label && g.color.a > 0.5f) drawn = true;
        });
        if (!drawn) return false;
        const eng::UIRect n = notice->Strip->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_TRUE(n.min.x >= 0 && n.min.y >= 0 && n.Max().x <= screen.x && n.Max().y <= screen.y) << when;
        canvases.ForEachGraphic([&](eng::Graphic& g, const eng::Canvas&) {
            if (!g.raycastTarget) return;
            const eng::UIRect r = g.Rect()->ScreenRect();
            if (r.size.x * r.size.y > 0.5f * screen.x * screen.y) return;
            const bool apart =
                r.Max().x <= n.min.x || n.Max().x <= r.min.x || r.Max().y <= n.min.y || n.Max().y <= r.min.y;
            EXPECT_TRUE(apart) << when << ": the notice covers " << g.GetGameObject().Name();
        });
        return true;
    }
    std::string OnDisk(const std::string& key) {
        return dl::test::SqlOn(file,
                               "SELECT coalesce((SELECT value FROM settings WHERE key = '" + key + "'), '')");
    }

    dl::test::TempDir dir;
    fs::path file = dir / "save.db";
    eng::Scene scene{3};
    GameScene game;
    SaveNotice* notice = nullptr;
    GameBot* bot = nullptr;
};

TEST_P(UnsavedProgressLoopTest, CoinsAndLevelsMoveOnInTheGameAndReachTheFileOnceItCanBeWritten) {
    ASSERT_NE(notice, nullptr);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    eng::SettingsStore& store = eng::Settings::Current();

    // The start screen shows the saved coins. A file opened for reading only is said to be so at
    // once; writes that fail are said to fail once one has (nothing is unsaved before).
    ASSERT_TRUE(Until([] { return UIManager::IsUIActiveByTag("UIStart"); }, 5)) << "no start screen";
    ASSERT_NE(PlayerCoin::Instance(), nullptr);
    EXPECT_EQ(PlayerCoin::Instance()->CoinText->text, "40");
    EXPECT_EQ(NoticeDrawn("start screen"), GetParam().atStart);
    ASSERT_TRUE(Until([] { return PlayManager::Instance().GameState() == GameState::Playing; }, 30))
        << "the bot never started the first level";
    EXPECT_EQ(NoticeDrawn("play screen"), GetParam().atStart);

    // Level 1, level 2 and the chest level after it, each paid as the cycle pays: 150 for a normal
    // win, 25 for a loss, 5 for each player unit the chest consumed.
    int32_t coins = 40, level = 1;
    bool sawResultScreen = false;
    for (size_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(Until(
            [&] {
                if (!sawResultScreen &&
                    (UIManager::IsUIActiveByTag("UIFinish") || UIManager::IsUIActiveByTag("UIFailed")))
                    sawResultScreen = NoticeDrawn("result screen");
                return bot->Levels().size() >= n;
            },
            200))
            << "level " << n << " came to no end";
        const BotLevel& l = bot->Levels()[n - 1];
        SCOPED_TRACE("level " + std::to_string(n) + ": " + l.Kind + " " + l.Result);
        if (l.Result == "Won" && l.Kind == "Normal") coins += 150, level += 1;
        if (l.Result == "Lost") coins += 25;
        if (l.Result == "Won" && l.Kind == "Chest") {
            EXPECT_GT(game.Chest->TouchedCount(), 0) << "the bot's units reach the chest";
            coins += 5 * game.Chest->TouchedCount();
        }
        EXPECT_EQ(l.CoinsAfter, coins);
        EXPECT_EQ(prefs.PlayerCoin(), coins);
        EXPECT_EQ(prefs.CurrentLevel(), level);
    }
    EXPECT_TRUE(sawResultScreen) << "the notice was not drawn over a result screen";
    ASSERT_EQ(bot->Levels()[0].Result, "Won") << "level 1 is a gentle first fight";

    // Back at the start screen the counter shows the coins the game holds, and the next level set
    // up is the one after the last normal level won.
    ASSERT_TRUE(Until([] { return UIManager::IsUIActiveByTag("UIStart"); }, 10));
    EXPECT_EQ(PlayerCoin::Instance()->CoinText->text, std::to_string(coins));
    EXPECT_EQ(PlayManager::Instance().PlayingLv(), level);
    EXPECT_TRUE(NoticeDrawn("start screen after three levels"));

    // Nothing of it is on disk, and the store does not claim it is.
    EXPECT_TRUE(store.HasUnsavedProgress() || store.IsReadOnly());
    EXPECT_EQ(OnDisk("PlayerCoin"), "40");
    EXPECT_EQ(OnDisk("CurrentLevel"), "");

    // Writes work again: within the retry's interval of real time the file holds the progress and
    // the notice is gone.
    FaultVfs::Set(Fault::None);
    const int32_t heldCoins = prefs.PlayerCoin(), heldLevel = prefs.CurrentLevel();
    ASSERT_TRUE(Until([&] { return !store.HasUnsavedProgress() && !store.IsReadOnly(); },
                      eng::SettingsStore::kRetrySeconds + 1))
        << "the progress was never saved";
    scene.Tick(1 / 60.0f);
    EXPECT_FALSE(NoticeDrawn("after the save"));
    EXPECT_EQ(OnDisk("PlayerCoin"), std::to_string(heldCoins));
    EXPECT_EQ(OnDisk("CurrentLevel"), std::to_string(heldLevel));
    EXPECT_EQ(OnDisk("CurrentGameType"),
              std::to_string(static_cast<int>(PlayManager::Instance().GameType())));
}

INSTANTIATE_TEST_SUITE_P(Saves, UnsavedProgressLoopTest,
                         ::testing::Values(Failure{"EveryWriteFails", false},
                                           Failure{"ReadOnlyAtStart", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
