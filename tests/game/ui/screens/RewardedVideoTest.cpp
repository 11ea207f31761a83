// The rewarded-video button on the result screens of the shipped layouts, played through the
// simulated ad network and pointer events: its countdown and its once-a-second question, and the
// bonus under the pointer paid once for a video watched to the end (also when the network says so
// only after the video closed, also after a double tap), nothing for one skipped or failed to show,
// and the button back to waiting and then to its watch face for the next video.

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/RewardAdBtnMgr.h"
#include "game/services/AdsShowManager.h"
#include "game/services/GameServices.h"
#include "game/services/SimulatedAds.h"
#include "game/services/SimulatedAdsView.h"
#include "game/ui/screens/UIResultBase.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace {

class RewardedVideoTest : public screenstest::ScreensFixture {
protected:
    static constexpr int32_t kReward = 150;
    static constexpr int32_t kBalance = 1000 + kReward;  // the reward is already paid in

    void Start(const SimulatedAdsSettings& settings, bool showScreen = true) {
        auto network = std::make_unique<SimulatedAds>(settings);
        ads = network.get();
        GameServices::UseAds(std::move(network));
        scene.CreateObject("AdsShowManager").AddComponent<AdsShowManager>();
        view = SimulatedAdsView::Add(scene, *ads);
        ASSERT_NE(view, nullptr);
        Prefs().PlayerCoin(kBalance);
        Play().RewardCount = kReward;
        Play().SetGameStateForTest(GameState::Completed);
        if (showScreen) ShowScreen();
    }
    void ShowScreen() {
        UIManager::ShowUI("UIFinish");
        screen = &Screen<UIResultBase>("UIFinish");
        button = screen->ClaimByRate->RewardAdBtn->GetComponent<RewardAdBtnMgr>();
        ASSERT_NE(button, nullptr) << "the layout puts the button on RewardBtn";
    }
    bool Shown(const eng::GameObject* o) const { return o && o->ActiveInHierarchy(); }
    bool FaceShown() const { return Shown(button->WatchAdObj); }
    bool Waiting() const { return Shown(button->WaitTrf) && Shown(&button->TimeText->GetGameObject()); }
    // Frames of 1/60 s until `done`, at most `seconds`; whether it came.
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame();
        return done();
    }
    int32_t Offer() const { return std::stoi(screen->ClaimByRate->VideoRateText->text.substr(1)); }
    std::string CoinText() const { return screen->CoinText->text; }

    SimulatedAds* ads = nullptr;
    SimulatedAdsView* view = nullptr;
    UIResultBase* screen = nullptr;
    RewardAdBtnMgr* button = nullptr;
};

TEST_F(RewardedVideoTest, TheCountdownRunsNineToOneAndZeroOnlyAtNineSeconds) {
    Start({.FailedLoads = SimulatedAdsSettings::kEveryLoad});
    struct Step {
        int steps;  // physics steps of 0.02 s since the button showed
        const char* text;
    };
    int done = 0;
    for (const Step s : {Step{1, "9"}, Step{49, "9"}, Step{51, "8"}, Step{400, "1"}, Step{449, "1"},
                         Step{450, "0"}, Step{451, ""}, Step{900, ""}}) {
        for (; done < s.steps; ++done) Frame(0.02f);
        EXPECT_EQ(button->TimeText->text, s.text) << "after " << s.steps << " steps";
    }
    EXPECT_TRUE(Waiting()) << "the countdown ran out and the button still waits";
    EXPECT_FALSE(FaceShown());
}

TEST_F(RewardedVideoTest, TheButtonAsksOnceASecondAndShowsItsFaceOnceAVideoIsReady) {
    // The first video is asked for as the scene starts and loads at 3.3 s.
    Start({.LoadSeconds = 3.3f});
    ASSERT_TRUE(Until([&] { return ads->Loads(AdKind::RewardedVideo) == 1 && button->CurTime > 3.25f; }, 4));
    EXPECT_FALSE(FaceShown());
    EXPECT_TRUE(Waiting());
    float seen = 0;
    ASSERT_TRUE(Until([&] { return FaceShown(); }, 3)) << "the face within a second of the load";
    seen = button->CurTime;
    EXPECT_GT(seen, 3.3f);
    EXPECT_LE(seen, 3.3f + 1.05f);
    EXPECT_FALSE(Shown(button->WaitTrf));
    EXPECT_FALSE(Shown(&button->TimeText->GetGameObject()));

    // Shown again with the video already loaded: the face on its first physics step.
    UIManager::HideUI("UIFinish");
    Frame();
    ShowScreen();
    EXPECT_FALSE(FaceShown());
    Frame(0.02f);
    EXPECT_TRUE(FaceShown());
}

struct Outcome {
    const char* name;
    RewardedOutcome outcome;
    bool pays;
    bool doubleTap;  // two taps in one frame, before the video covers the screen
};

class RewardedOutcomeTest : public RewardedVideoTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(RewardedOutcomeTest, TheBonusIsPaidOnceAndOnlyForAVideoWatched) {
    const Outcome& o = GetParam();
    Start({.LoadSeconds = 1, .Video = o.outcome, .VideoSeconds = 5});
    ASSERT_TRUE(Until([&] { return FaceShown(); }, 3));
    Frames(17);  // the pointer swings away from the middle
    const int32_t bonus = Offer() - kReward;
    ASSERT_GT(bonus, 0) << "the pointer is over an area";
    const eng::Vec2 at = OnScreen(*screen->ClaimByRate->RewardAdBtn);
    for (int taps = o.doubleTap ? 2 : 1; taps > 0; --taps) {
        uitest::Push(scene, 0, eng::PointerPhase::Down, at);
        uitest::Push(scene, 0, eng::PointerPhase::Up, at);
    }
    Frame();
    EXPECT_EQ(Shown(view->RewardedVideo), o.outcome != RewardedOutcome::FailedToShow) << "the video plays";
    // Long enough for the video and anything it says after it closed, not for the screen to close.
    for (int i = 0; i < 7 * 60; ++i) {
        Frame();
        if (i < 4 * 60 && o.outcome == RewardedOutcome::Watched) {
            ASSERT_TRUE(Shown(view->RewardedVideo)) << "the video plays on, frame " << i;
        }
    }
    EXPECT_FALSE(Shown(view->RewardedVideo));
    if (o.pays) {
        EXPECT_EQ(Prefs().PlayerCoin(), kBalance + bonus) << "the bonus the pointer showed, once";
        EXPECT_EQ(CoinText(), "+" + std::to_string(kReward + bonus));
    } else {
        EXPECT_EQ(Prefs().PlayerCoin(), kBalance) << "nothing for a video not watched";
        EXPECT_EQ(CoinText(), "+" + std::to_string(kReward));
        EXPECT_FALSE(screen->Claimed()) << "the plain claim is still there";
        EXPECT_EQ(ads->Loads(AdKind::RewardedVideo), 2) << "the next video was asked for";
        EXPECT_TRUE(FaceShown()) << "the button offers it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcomeTest,
    ::testing::Values(Outcome{"Watched", RewardedOutcome::Watched, true, false},
                      Outcome{"WatchedAfterADoubleTap", RewardedOutcome::Watched, true, true},
                      Outcome{"RewardAfterClose", RewardedOutcome::RewardAfterClose, true, false},
                      Outcome{"Skipped", RewardedOutcome::Skipped, false, false},
                      Outcome{"FailedToShow", RewardedOutcome::FailedToShow, false, false}),
    [](const ::testing::TestParamInfo<Outcome>& p) { return std::string(p.param.name); });

}  // namespace
