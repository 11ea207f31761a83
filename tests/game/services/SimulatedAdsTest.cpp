// The simulated ad network as the game meets it: its --ads settings, loads that answer after their
// latency on the network's own thread, fill failures by number, what each rewarded outcome says and
// in which order, one full-screen ad at a time, and an ad destroyed mid-show leaving the screen and
// falling silent.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/services/SimulatedAds.h"
#include "tests/support/Fixture.h"

namespace {

// What an ad said, in order, and on which threads.
struct Heard {
    // The ads speak on the network's thread while the test reads on its own, so Note's callbacks
    // and Said both take this lock.
    std::mutex mutex;
    std::vector<std::string> said;
    // Runs parallel to said: entry i is the thread that said entry i, as both are pushed under one
    // lock.
    std::vector<std::thread::id> threads;

    // The callback keeps a pointer to this Heard. Each test therefore declares its Heard before
    // the ad, so that the ad is destroyed first and never reports to a Heard that has gone.
    std::function<void()> Note(std::string what) {
        return [this, what] {
            std::lock_guard lock(mutex);
            said.push_back(what);
            threads.push_back(std::this_thread::get_id());
        };
    }
    // The two failure events carry a message, which is dropped: only the event names are kept, so
    // that a whole story compares as one string.
    AdsSdkEvents Events() {
        AdsSdkEvents e;
        e.Loaded = Note("Loaded");
        e.FailedToLoad = [n = Note("FailedToLoad")](const std::string&) { n(); };
        e.Opened = Note("Opened");
        e.Closed = Note("Closed");
        e.FailedToShow = [n = Note("FailedToShow")](const std::string&) { n(); };
        e.EarnedReward = Note("EarnedReward");
        return e;
    }
    // Gives everything said since the start, such as "Loaded,Opened", or an empty string if
    // nothing was. Reading does not clear it, so later expectations repeat the earlier events.
    std::string Said() {
        std::lock_guard lock(mutex);
        std::string all;
        for (const std::string& s : said) all += (all.empty() ? "" : ",") + s;
        return all;
    }
};

// Rows for refused texts give only text and ok. Their other fields are zero and are not read,
// because the loop moves on before it compares the settings.
struct ParseCase {
    const char* text;
    bool ok;
    float latency;
    int32_t fails;
    RewardedOutcome video;
    float length;
};

TEST(SimulatedAdsSettingsTest, ReadsTheAdsOption) {
    constexpr int32_t all = SimulatedAdsSettings::kEveryLoad;
    // A setting left out of the text must come back as its default, which the empty text shows in
    // full: 1 s latency, no failed loads, a watched video of 5 s. The words "nofill" and
    // "fail=all" must both give kEveryLoad.
    const ParseCase cases[] = {
        {"", true, 1, 0, RewardedOutcome::Watched, 5},
        {"latency=2.5,fail=3,video=skipped,length=6", true, 2.5f, 3, RewardedOutcome::Skipped, 6},
        {"nofill", true, 1, all, RewardedOutcome::Watched, 5},
        {"fail=all,video=late", true, 1, all, RewardedOutcome::RewardAfterClose, 5},
        {"video=failed,latency=0", true, 0, 0, RewardedOutcome::FailedToShow, 5},
        {"latency=-1", false},
        {"fail=two", false},
        {"video=maybe", false},
        {"length=0", false},
        {"colour=red", false},
        {"nofill=1", false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto s = SimulatedAdsSettings::Parse(c.text, error);
        ASSERT_EQ(s.has_value(), c.ok) << error;
        // A refused text has no settings to read, so only the error is checked. Each refused row
        // holds a single setting, which is why the whole text can be looked for in the message.
        if (!c.ok) {
            EXPECT_NE(error.find(c.text), std::string::npos) << "the error names the setting: " << error;
            continue;
        }
        EXPECT_FLOAT_EQ(s->LoadSeconds, c.latency);
        EXPECT_EQ(s->FailedLoads, c.fails);
        EXPECT_EQ(s->Video, c.video);
        EXPECT_FLOAT_EQ(s->VideoSeconds, c.length);
    }
}

class SimulatedAdsTest : public dl::test::Fixture {};

TEST_F(SimulatedAdsTest, ALoadAnswersAfterItsLatencyOnTheNetworksThread) {
    SimulatedAds ads({.LoadSeconds = 1.5f});
    Heard heard;
    auto video = ads.Create(AdKind::RewardedVideo, "unit", heard.Events());
    video->Load();
    // 1.0 and then 0.5 add up to exactly the 1.5 s latency, so the answer is due at the latency
    // itself and not a step later. Said is read straight after Advance with no waiting, so Advance
    // must not return before the network's thread has delivered what fell due.
    ads.Advance(1.0f);
    EXPECT_EQ(heard.Said(), "");
    EXPECT_FALSE(video->IsLoaded());
    ads.Advance(0.5f);
    EXPECT_EQ(heard.Said(), "Loaded");
    EXPECT_TRUE(video->IsLoaded());
    ASSERT_EQ(heard.threads.size(), 1u);
    EXPECT_NE(heard.threads[0], std::this_thread::get_id()) << "answers come on the network's thread";
}

TEST_F(SimulatedAdsTest, TheFirstLoadsOfEachKindFindNoAd) {
    SimulatedAds ads({.LoadSeconds = 0, .FailedLoads = 2});
    Heard videoHeard, interstitialHeard;
    auto video = ads.Create(AdKind::RewardedVideo, "video", videoHeard.Events());
    auto interstitial = ads.Create(AdKind::Interstitial, "interstitial", interstitialHeard.Events());
    // With two failures set, loads one and two find nothing and the third succeeds. Advancing by 0
    // delivers each answer before the next load is asked for.
    for (int i = 0; i < 3; ++i) {
        video->Load();
        ads.Advance(0);
    }
    // The interstitial's first load comes after three video loads. If the kinds shared one count,
    // this would be the fourth load and would succeed.
    interstitial->Load();
    ads.Advance(0);
    EXPECT_EQ(videoHeard.Said(), "FailedToLoad,FailedToLoad,Loaded");
    EXPECT_EQ(interstitialHeard.Said(), "FailedToLoad") << "each kind counts its own loads";
    EXPECT_EQ(ads.Loads(AdKind::RewardedVideo), 3);

    SimulatedAds none({.LoadSeconds = 0, .FailedLoads = SimulatedAdsSettings::kEveryLoad});
    Heard noneHeard;
    auto never = none.Create(AdKind::Banner, "banner", noneHeard.Events());
    for (int i = 0; i < 5; ++i) {
        never->Load();
        none.Advance(0);
    }
    EXPECT_EQ(noneHeard.Said(), "FailedToLoad,FailedToLoad,FailedToLoad,FailedToLoad,FailedToLoad");
    EXPECT_FALSE(none.BannerShown());
}

struct OutcomeCase {
    // The order of EarnedReward and Closed is what tells Watched from RewardAfterClose; both stay
    // on screen for the full length, while a skipped video leaves halfway, after 2 of its 4
    // seconds.
    RewardedOutcome outcome;
    const char* said;   // after Loaded
    float onScreenFor;  // seconds the video stays on screen (0: never shown)
};

TEST_F(SimulatedAdsTest, EachRewardedOutcomeSaysItsOwnStory) {
    const OutcomeCase cases[] = {
        {RewardedOutcome::Watched, "Opened,EarnedReward,Closed", 4},
        {RewardedOutcome::Skipped, "Opened,Closed", 2},
        {RewardedOutcome::FailedToShow, "FailedToShow", 0},
        {RewardedOutcome::RewardAfterClose, "Opened,Closed,EarnedReward", 4},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.said);
        SimulatedAds ads({.LoadSeconds = 0, .Video = c.outcome, .VideoSeconds = 4});
        Heard heard;
        auto video = ads.Create(AdKind::RewardedVideo, "video", heard.Events());
        video->Load();
        ads.Advance(0);
        video->Show();
        float shown = 0;
        // 100 steps of 0.1 s make 10 s, well past the 4 s video, which leaves time for a reward
        // that comes after the close.
        for (int step = 0; step < 100; ++step) {
            ads.Advance(0.1f);
            if (ads.FullScreen() == AdKind::RewardedVideo) shown += 0.1f;
        }
        EXPECT_EQ(heard.Said(), std::string("Loaded,") + c.said);
        // The screen is looked at once a step, so the sum may miss the true time by one step of
        // 0.1 s; the tolerance is that step and a little for rounding.
        EXPECT_NEAR(shown, c.onScreenFor, 0.11f);
        // Holds for the FailedToShow row too: a show that fails in this way also uses up the load.
        EXPECT_FALSE(video->IsLoaded()) << "a video shows once per load";
    }
}

TEST_F(SimulatedAdsTest, OneFullScreenAdAtATimeAndTheCloseButtonSkipsAVideo) {
    SimulatedAds ads({.LoadSeconds = 0, .VideoSeconds = 5});
    Heard videoHeard, interstitialHeard;
    auto video = ads.Create(AdKind::RewardedVideo, "video", videoHeard.Events());
    auto interstitial = ads.Create(AdKind::Interstitial, "interstitial", interstitialHeard.Events());
    video->Load();
    interstitial->Load();
    ads.Advance(0);
    video->Show();
    ads.Advance(1);
    EXPECT_FLOAT_EQ(ads.VideoSecondsLeft(), 4);
    // Both requests come while the video is playing, and each refusal goes to the ad that asked.
    // The second tap's FailedToShow thus lands in the video's own story, between its Opened and
    // its Closed.
    interstitial->Show();
    video->Show();  // a second tap
    ads.Advance(0);
    EXPECT_EQ(interstitialHeard.Said(), "Loaded,FailedToShow");
    EXPECT_EQ(ads.FullScreen(), AdKind::RewardedVideo) << "the video plays on";
    ads.CloseFullScreen();
    // Longer than the 4 s that were left: had the close not ended the video, it would now play out
    // and earn its reward.
    ads.Advance(10);
    EXPECT_EQ(videoHeard.Said(), "Loaded,Opened,FailedToShow,Closed") << "closed early, no reward";
    EXPECT_EQ(ads.FullScreen(), std::nullopt);
    // No new Load is needed here. The show refused while the video was up left the interstitial
    // loaded.
    interstitial->Show();
    ads.Advance(0);
    EXPECT_EQ(ads.FullScreen(), AdKind::Interstitial) << "once the video has gone";
}

TEST_F(SimulatedAdsTest, AnAdDestroyedOnScreenLeavesItAndFallsSilent) {
    SimulatedAds ads({.LoadSeconds = 0});
    Heard heard;
    auto interstitial = ads.Create(AdKind::Interstitial, "interstitial", heard.Events());
    interstitial->Load();
    ads.Advance(0);
    interstitial->Show();
    // The ad takes the screen within Show, before any Advance, while its Opened is still waiting
    // to be delivered.
    EXPECT_EQ(ads.FullScreen(), AdKind::Interstitial);
    interstitial.reset();
    EXPECT_EQ(ads.FullScreen(), std::nullopt);
    // Gives the network time to deliver the waiting Opened. Without this step the silence checked
    // below would prove nothing.
    ads.Advance(1);
    EXPECT_EQ(heard.Said(), "Loaded") << "nothing after it was destroyed, not even its opening";
}

}  // namespace
