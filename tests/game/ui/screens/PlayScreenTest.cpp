#include <string>

#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "game/flow/PrefsKeys.h"
#include "game/ui/screens/UIPlay.h"
#include "game/ui/screens/UIStart.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace {

using screenstest::ScreensFixture;

class PlayScreenTest : public ScreensFixture {
protected:
    void Kind(GameType kind) { eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(kind)); }
    UIPlay& ShowPlay() {
        UIManager::ShowUI("UIPlay");
        return Screen<UIPlay>("UIPlay");
    }
};

TEST_F(PlayScreenTest, NormalLevelsShowTheEnemiesAndDiceLeft) {
    Kind(GameType::Normal);
    Play().SetLeftEnemyForTest(12);
    UIPlay& play = ShowPlay();
    EXPECT_EQ(play.EnemyCount->text, "x12");
    EXPECT_EQ(play.DiceCount->text, "x" + std::to_string(Play().LeftDice()));
    EXPECT_TRUE(play.EnemyInfo->ActiveSelf());
    EXPECT_FALSE(play.TimeInfo->ActiveSelf());
    EXPECT_FALSE(play.ChestInfo->ActiveSelf());
    EXPECT_FALSE(play.BossInfo->ActiveSelf());
    Play().SetLeftEnemyForTest(-1);
    Frame();
    EXPECT_EQ(play.EnemyCount->text, "x-1");
    // The die turns 1.5 degrees a frame, whatever the frame's length.
    const float y = play.DiceTrf->LocalEulerAngles().y;
    Frame(0.1f);
    Frame(0.001f);
    float turned = y - play.DiceTrf->LocalEulerAngles().y;
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 3.0f, 1e-3f);
}

TEST_F(PlayScreenTest, BossLevelsShowTheBanner) {
    Kind(GameType::Boss);
    Play().SetLeftEnemyForTest(5);
    UIPlay& play = ShowPlay();
    EXPECT_TRUE(play.BossInfo->ActiveSelf());
    EXPECT_FALSE(play.EnemyInfo->ActiveSelf());
    EXPECT_FALSE(play.ChestInfo->ActiveSelf());
    EXPECT_FALSE(play.TimeInfo->ActiveSelf());
    const std::string shown = play.EnemyCount->text;
    Play().SetLeftEnemyForTest(1);
    Frame();
    EXPECT_EQ(play.EnemyCount->text, shown) << "no enemy count in a boss level";
}

// A chest level: "45s" on focus with the board dropping in, "44s" after a frame of 0.016 s, and
// "0s" on the frame that ends the time, which completes the level once.
TEST_F(PlayScreenTest, TheChestCountdownEndsTheLevelOnce) {
    Kind(GameType::Chest);
    Play().PlayChest();
    Play().SetGameStateForTest(GameState::Playing);
    UIPlay& play = ShowPlay();
    EXPECT_TRUE(play.TimeInfo->ActiveSelf());
    EXPECT_TRUE(play.ChestInfo->ActiveSelf());
    EXPECT_FALSE(play.EnemyInfo->ActiveSelf());
    EXPECT_EQ(play.LeftTime->text, "45s");
    EXPECT_NEAR(play.TimeBoard->LocalPosition().y, play.TimeBoardOriPos.y + 50, 1e-3f);
    Frame(0.016f);
    EXPECT_EQ(play.LeftTime->text, "44s");
    EXPECT_LT(play.TimeBoard->LocalPosition().y, play.TimeBoardOriPos.y + 50);
    Frames(25);
    EXPECT_NEAR(play.TimeBoard->LocalPosition().y, play.TimeBoardOriPos.y, 1e-3f) << "dropped in 0.35 s";

    play.CurrentLeftTime = 0.01f;
    Frame(0.015f);
    EXPECT_EQ(play.LeftTime->text, "0s");
    EXPECT_EQ(Play().GameState(), GameState::Completed);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIFinish"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPlay"));

    // Ticked again with the level back in play: the time stays at 0 and completes nothing more.
    Play().SetGameStateForTest(GameState::Playing);
    play.FrameTick();
    EXPECT_EQ(Play().GameState(), GameState::Playing);
}

// The countdown ends a level only while it is being played: shown before play (or after), it
// neither runs nor completes anything.
TEST_F(PlayScreenTest, TheChestCountdownWaitsForPlay) {
    Kind(GameType::Chest);
    Play().PlayChest();
    UIPlay& play = ShowPlay();
    play.CurrentLeftTime = 0.01f;
    Play().SetGameStateForTest(GameState::WaitingToStart);
    Frames(3);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_FLOAT_EQ(play.CurrentLeftTime, 0.01f);
    Play().SetGameStateForTest(GameState::Playing);
    Frame();
    EXPECT_EQ(Play().GameState(), GameState::Completed);
}

// Home during the two frames between the first drag and play: the start screen comes back, the
// level is set up afresh and does not start behind it.
TEST_F(PlayScreenTest, HomeDuringTheStartSequenceLeavesTheLevelWaiting) {
    Kind(GameType::Normal);
    Prefs().CurrentLevel(3);
    UIManager::ShowUI("UIStart");
    Play().Play(3);
    Play().OnGameStart();
    ASSERT_EQ(Play().GameState(), GameState::PrePlaying);
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIPlay"));
    Tap(*Screen<UIPlay>("UIPlay").HomtBtn);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
    EXPECT_FALSE(UIManager::IsUIActiveByTag("UIPlay"));
    Frames(5);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(Play().PlayingLv(), 3);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

// Home in a chest level sets a new chest level up behind the start screen.
TEST_F(PlayScreenTest, HomeInAChestLevelSetsAChestLevelUp) {
    Kind(GameType::Chest);
    Play().PlayChest();
    Play().SetGameStateForTest(GameState::Playing);
    Play().OnTouchedChest();
    UIPlay& play = ShowPlay();
    Tap(*play.HomtBtn);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(Play().GameType(), GameType::Chest);
    EXPECT_EQ(Play().RewardCount, 0) << "a fresh chest level";
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIStart"));
}

}  // namespace
