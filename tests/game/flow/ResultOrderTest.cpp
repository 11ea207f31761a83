// The order of a result's steps, seen from the screens: what the game holds at the moment the
// play screen hides and the result screen shows. A win stops the field and saves coins, level and
// next kind before either screen moves (the won screen reads them); a loss saves its coins and
// sets the state, then swaps the screens, and only then stops the field behind the failed screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "game/ai/PlayerBirth.h"
#include "game/ai/StickmanAi.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/dice/DiceThrowControl.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelRegistry.h"
#include "game/ui/UIStandInPanel.h"
#include "game/ui/UITagType.h"
#include "tests/support/Fixture.h"

namespace {

// What the game holds at one moment.
struct Moment {
    std::string what;  // "hide UIPlay", "show UIFinish", ...
    GameState state;
    int32_t reward, coins, level, kind;
    bool diceEarning;
    bool unitsWalking;
    float spawnTimer;
};

std::vector<Moment>& Log() {
    static std::vector<Moment> log;
    return log;
}

void Note(const std::string& what) {
    PlayManager& play = PlayManager::Instance();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    DiceThrowControl* dice = play.DiceControl();
    Log().push_back({what, play.GameState(), play.RewardCount, prefs.PlayerCoin(), prefs.CurrentLevel(),
                     eng::Settings::Current().GetInt(PrefsKeys::CurrentGameType, -1),
                     dice && dice->EnableUpdate, StickmanAi::StopRate != 0,
                     PlayerBirth::Instance() ? PlayerBirth::Instance()->PassedTime : -1});
}

// A screen that notes the moment it is shown and hidden.
class RecordingPanel : public UIStandInPanel {
public:
    void OnCreate(const std::string& tag) override {
        UIStandInPanel::OnCreate(tag);
        tag_ = tag;
    }
    // Every ShowUI ends in focus, a panel's first one included (which makes it without OnShow).
    void OnFocused() override {
        UIStandInPanel::OnFocused();
        Note("show " + tag_);
    }
    void OnHide() override {
        UIStandInPanel::OnHide();
        Note("hide " + tag_);
    }

private:
    std::string tag_;
};

class ResultOrderTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Log().clear();
        // Level 2: a win makes the next kind a chest level, so the saved kind changes too.
        PlayerPrefsManager::Instance().CurrentLevel(2);
        PlayerPrefsManager::Instance().PlayerCoin(100);
        GameScene::Build(scene);
        for (const char* tag : {UITagType::UIPlay, UITagType::UIFinish, UITagType::UIFailed})
            UIPanelRegistry::Register<RecordingPanel>(tag);
        for (int f = 0; f < 3; ++f) scene.Tick(1 / 60.0f);
        PlayManager::Instance().OnGameStart();
        for (int f = 0; f < 30; ++f) scene.Tick(1 / 60.0f);
        ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing);
        ASSERT_EQ(PlayManager::Instance().PlayingLv(), 2);
        ASSERT_TRUE(PlayManager::Instance().DiceControl()->EnableUpdate);
        ASSERT_GT(PlayerBirth::Instance()->PassedTime, 0);
        Log().clear();
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const Moment& m : Log()) steps.push_back(m.what);
        return steps;
    }
    eng::Scene scene{1};
};

TEST_F(ResultOrderTest, AWinStopsTheFieldAndSavesTheResultBeforeTheScreensMove) {
    PlayManager::Instance().OnGameCompleted();
    ASSERT_EQ(Steps(), (std::vector<std::string>{"hide UIPlay", "show UIFinish"}));
    const Moment& hide = Log()[0];
    EXPECT_EQ(hide.state, GameState::Completed);
    EXPECT_FALSE(hide.unitsWalking);
    EXPECT_FALSE(hide.diceEarning);
    EXPECT_EQ(hide.spawnTimer, 0) << "the spawner was stopped";
    EXPECT_EQ(hide.coins, 250);
    EXPECT_EQ(hide.level, 3);
    EXPECT_EQ(hide.kind, static_cast<int32_t>(GameType::Chest));
}

TEST_F(ResultOrderTest, ALossPaysAndSwapsTheScreensBeforeItStopsTheField) {
    PlayManager::Instance().OnGameFailed();
    ASSERT_EQ(Steps(), (std::vector<std::string>{"hide UIPlay", "show UIFailed"}));
    for (const Moment& m : Log()) {
        SCOPED_TRACE(m.what);
        EXPECT_EQ(m.reward, 25);
        EXPECT_EQ(m.coins, 125);
        EXPECT_EQ(m.state, GameState::Failed);
        // The field still runs while the screens swap.
        EXPECT_TRUE(m.unitsWalking);
        EXPECT_TRUE(m.diceEarning);
        EXPECT_GT(m.spawnTimer, 0);
    }
    // Then everything on the field stops; kind and level stay for the replay.
    EXPECT_EQ(StickmanAi::StopRate, 0);
    EXPECT_FALSE(PlayManager::Instance().DiceControl()->EnableUpdate);
    EXPECT_EQ(PlayerBirth::Instance()->PassedTime, 0);
    EXPECT_EQ(PlayerPrefsManager::Instance().CurrentLevel(), 2);
    EXPECT_EQ(eng::Settings::Current().GetInt(PrefsKeys::CurrentGameType, 0), 0);
}

}  // namespace
