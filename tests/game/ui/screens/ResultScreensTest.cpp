#include <string>

#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsKeys.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/CoinAnimation.h"
#include "game/progress/PlayerCoin.h"
#include "game/progress/VideoQte.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/screens/UIFailed.h"
#include "game/ui/screens/UIFinish.h"
#include "tests/game/ui/screens/ScreensFixture.h"
#include "tests/support/ScreenShown.h"

namespace {

using screenstest::ScreensFixture;

// A level just ended: the play controller paid `reward` into a balance of 1000 + reward and set the
// next level (the counter stands at 4).
class ResultScreensTest : public ScreensFixture {
protected:
    UIResultBase& Show(const char* tag, int32_t reward) {
        Prefs().CurrentLevel(4);
        Prefs().PlayerCoin(1000 + reward);
        Play().RewardCount = reward;
        Play().SetGameStateForTest(std::string(tag) == "UIFinish" ? GameState::Completed : GameState::Failed);
        UIManager::ShowUI(tag);
        return Screen<UIResultBase>(tag);
    }
    // Ticks until the start screen is back (at most 10 s); returns the time it took.
    float UntilStart() {
        float t = 0;
        while (!dl::test::ScreenShown("UIStart") && t < 10) {
            Frame();
            t += 1.0f / 60;
        }
        return t;
    }
    bool Masked() { return UIMaskManager::StaticMaskObj && UIMaskManager::StaticMaskObj->ActiveSelf(); }
    // Ticks until the coins of `screen` have all landed and the counter reads `balance` (at most
    // 10 s: the flight takes about one).
    void UntilCoinsLanded(UIResultBase& screen, int32_t balance) {
        auto* coins = screen.CoinAni->GetComponent<CoinAnimation>();
        ASSERT_NE(coins, nullptr);
        auto landed = [&] {
            return coins->IsAllCompleted() && PlayerCoin::Instance() &&
                   PlayerCoin::Instance()->CurShowCoin >= balance;
        };
        for (int f = 0; f < 600 && !landed(); ++f) Frame();
        ASSERT_TRUE(landed()) << "the coins did not land in 10 s";
    }
};

TEST_F(ResultScreensTest, TheRewardIsShownAndTheCounterStartsBelowTheBalance) {
    struct Case {
        const char* tag;
        int reward;
        const char* text;
    };
    for (const Case c : {Case{"UIFailed", 25, "+25"}, Case{"UIFinish", 150, "+150"}, Case{"UIFinish", 175, "+175"}}) {
        SCOPED_TRACE(c.text);
        UIResultBase& screen = Show(c.tag, c.reward);
        EXPECT_EQ(screen.CoinText->text, c.text);
        ASSERT_NE(PlayerCoin::Instance(), nullptr);
        EXPECT_EQ(PlayerCoin::Instance()->CurShowCoin, 1000) << "the balance from before the reward";
        EXPECT_TRUE(screen.ClaimByRate->VideoQte->PlayingQte) << "the pointer swings";
        UIManager::HideUI(c.tag);
    }
}

// The plain claim: a click flies the reward into the counter behind the mask; the counter ends at
// the balance, the mask lifts 0.2 s of real time after the last coin (even with the game paused),
// and the start screen comes back with the next level set up.
TEST_F(ResultScreensTest, ThePlainClaimFliesTheCoinsAndGoesBackToTheStart) {
    UIResultBase& screen = Show("UIFinish", 150);
    PlayerCoin& counter = *PlayerCoin::Instance();
    Tap(*screen.GiveUp);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(screen.Claimed());
    ASSERT_NO_FATAL_FAILURE(UntilCoinsLanded(screen, 1150));
    EXPECT_EQ(counter.CurShowCoin, 1150);
    EXPECT_EQ(counter.CoinText->text, "1150");
    scene.GetTime().timeScale = 0;
    Frames(6);  // 0.1 s
    EXPECT_TRUE(Masked());
    Frames(7);
    EXPECT_FALSE(Masked()) << "0.2 s of real time";
    EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
    EXPECT_FALSE(dl::test::ScreenShown("UIFinish"));
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(Play().PlayingLv(), 4) << "the next level is set up";
    EXPECT_EQ(Prefs().PlayerCoin(), 1150);
}

// A paid video of 50 on a failed level's 25: "+75", 50 more saved, a flight sized for 75; then
// neither a click nor a second payout pays again.
TEST_F(ResultScreensTest, AVideoClaimAddsItsBonusOnceAndOneClaimPaysPerShowing) {
    UIResultBase& screen = Show("UIFailed", 25);
    screen.ClaimByRate->RewardAct(50);
    EXPECT_EQ(screen.CoinText->text, "+75");
    EXPECT_EQ(Prefs().PlayerCoin(), 1075);
    EXPECT_EQ(PlayerCoin::Instance()->GetedCoinCount(), 75);
    Tap(*screen.GiveUp);                  // under the mask: not even delivered
    screen.OnClick(*screen.GiveUp);       // and were it delivered, ignored
    screen.ClaimByRate->RewardAct(50);    // a second payout
    EXPECT_EQ(Prefs().PlayerCoin(), 1075);
    EXPECT_LT(UntilStart(), 4.0f);
    EXPECT_EQ(Prefs().PlayerCoin(), 1075);
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0) << "one request, one cancel";

    // The next showing pays again; a late payout after the plain claim is ignored, and a negative
    // bonus counts as none.
    UIResultBase& again = Show("UIFailed", 25);
    Tap(*again.GiveUp);
    again.ClaimByRate->RewardAct(300);
    EXPECT_EQ(Prefs().PlayerCoin(), 1025);
    UntilStart();
    UIResultBase& third = Show("UIFailed", 25);
    third.ClaimByRate->RewardAct(-40);
    EXPECT_EQ(third.CoinText->text, "+25");
    EXPECT_EQ(Prefs().PlayerCoin(), 1025);
}

// Without its coin animation the flight cannot start: the claim still lands, the mask lifts and
// the game goes on.
TEST_F(ResultScreensTest, AFlightThatCannotStartStillEnds) {
    UIResultBase& screen = Show("UIFinish", 150);
    screen.CoinAni->SetActive(false);
    Tap(*screen.GiveUp);
    EXPECT_EQ(PlayerCoin::Instance()->CurShowCoin, 1150);
    EXPECT_LT(UntilStart(), 0.3f);
    EXPECT_FALSE(Masked());
}

// A coin counter that is gone is skipped: the coins fly to where it was and the claim lands.
TEST_F(ResultScreensTest, AClaimWithoutACounterStillLands) {
    UIResultBase& screen = Show("UIFailed", 25);
    eng::GameObject& counter = PlayerCoin::Instance()->GetGameObject();
    scene.Destroy(counter);
    Frame();
    ASSERT_EQ(PlayerCoin::Instance(), nullptr);
    Tap(*screen.GiveUp);
    EXPECT_LT(UntilStart(), 4.0f);
    EXPECT_FALSE(Masked());
    EXPECT_EQ(Prefs().PlayerCoin(), 1025);
}

// A result screen destroyed while its coins fly or while it waits to close leaves nothing behind:
// the mask lifts, and the dead screen neither opens the start screen nor sets a level up.
class DestroyedResultScreenTest : public ResultScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyedResultScreenTest, LiftsTheMaskAndDoesNothingMore) {
    UIResultBase& screen = Show("UIFinish", 150);
    Tap(*screen.GiveUp);
    if (GetParam()) {  // the coins have landed: the screen waits its 0.2 s to close
        ASSERT_NO_FATAL_FAILURE(UntilCoinsLanded(screen, 1150));
    } else {
        Frames(3);
    }
    ASSERT_TRUE(Masked());
    const GameState before = Play().GameState();
    UIManager::DestroyUI("UIFinish");
    Frames(60);  // 1 s: well past the coins and the close
    EXPECT_FALSE(Masked());
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    EXPECT_FALSE(dl::test::ScreenShown("UIStart"));
    EXPECT_EQ(Play().GameState(), before);
}

INSTANTIATE_TEST_SUITE_P(CoinsFlyingOrLanded, DestroyedResultScreenTest, ::testing::Bool());

}  // namespace
