#include <string>

#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "game/ai/StickmanAi.h"
#include "game/core/PrefsKeys.h"
#include "game/dice/DiceThrowControl.h"
#include "game/ui/screens/UIPlay.h"
#include "game/ui/screens/UIStart.h"
#include "tests/game/ui/screens/InGameFixture.h"
#include "tests/game/ui/screens/ScreensFixture.h"
#include "tests/support/ScreenShown.h"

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

TEST_F(PlayScreenTest, NormalLevelsShowTheEnemiesLeft) {
    Kind(GameType::Normal);
    Play().SetLeftEnemyForTest(12);
    UIPlay& play = ShowPlay();
    EXPECT_EQ(play.EnemyCount->text, "x12");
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
    EXPECT_TRUE(dl::test::ScreenShown("UIFinish"));
    EXPECT_FALSE(dl::test::ScreenShown("UIPlay"));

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
    ASSERT_TRUE(dl::test::ScreenShown("UIPlay"));
    EXPECT_FALSE(dl::test::ScreenShown("UIStart")) << "the play screen takes the start screen's place";
    Tap(*Screen<UIPlay>("UIPlay").HomtBtn);
    EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
    EXPECT_FALSE(dl::test::ScreenShown("UIPlay"));
    Frames(5);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(Play().PlayingLv(), 3);
    EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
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
    EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
}

// The dice counter through a level of the game: "x1" when play starts, "x0" from the throw of the
// only die, a die earned every 5 s (the dice interval of level 1) up to "x3", and a throw from a
// full store that the landing die's reload leaves at "x2". The crowd is halted so the level lasts.
class PlayScreenInGameTest : public screenstest::InGameFixture {
protected:
    // Frames until the controller holds `dice` dice (at most `seconds`), then one more, in which the
    // screen shows them.
    void UntilDice(int dice, float seconds) {
        DiceThrowControl& c = *game.Thrower.Control;
        for (int f = 0; f < static_cast<int>(seconds * 60) && c.CachedTotalDice() != dice; ++f) Frame();
        ASSERT_EQ(c.CachedTotalDice(), dice) << "after " << seconds << " s";
        Frame();
    }
};

TEST_F(PlayScreenInGameTest, TheDiceCounterFollowsThrowsEarningsAndReloads) {
    Build();
    Play().OnGameStart();
    Frames(3);
    ASSERT_EQ(Play().GameState(), GameState::Playing);
    StickmanAi::Stop();
    ASSERT_TRUE(dl::test::ScreenShown("UIPlay"));
    EXPECT_FALSE(dl::test::ScreenShown("UIStart"));
    UIPlay& play = Screen<UIPlay>("UIPlay");
    DiceThrowControl& c = *game.Thrower.Control;
    EXPECT_EQ(play.DiceCount->text, "x1");

    c.ThrowDice({0, 3, 6});
    Frame();
    EXPECT_EQ(play.DiceCount->text, "x0") << "the only die is in the air";
    ASSERT_NO_FATAL_FAILURE(UntilDice(1, 6));
    EXPECT_EQ(play.DiceCount->text, "x1");
    EXPECT_TRUE(c.EnableThrowDice()) << "the earned die went into the hand";
    ASSERT_NO_FATAL_FAILURE(UntilDice(2, 6));
    EXPECT_EQ(play.DiceCount->text, "x2");
    ASSERT_NO_FATAL_FAILURE(UntilDice(3, 6));
    EXPECT_EQ(play.DiceCount->text, "x3");
    Frames(6 * 60);
    EXPECT_EQ(play.DiceCount->text, "x3") << "two stored and one in hand at most";

    c.ThrowDice({0, 3, 6});
    Frame();
    EXPECT_EQ(play.DiceCount->text, "x2");
    EXPECT_FALSE(c.EnableThrowDice());
    for (int f = 0; f < 3 * 60 && !c.EnableThrowDice(); ++f) Frame();
    ASSERT_TRUE(c.EnableThrowDice()) << "the hand was not reloaded in 3 s";
    Frame();
    EXPECT_EQ(play.DiceCount->text, "x2") << "a stored die moved into the hand";
}

}  // namespace
