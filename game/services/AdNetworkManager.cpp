#include "game/services/AdNetworkManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProcessReset.h"
#include "game/services/GameServices.h"
#include "game/services/ServiceSettings.h"

std::unique_ptr<AdNetworkManager> AdNetworkManager::Mgr;
std::shared_ptr<eng::MainThreadQueue> AdNetworkManager::queue_;

namespace {

// The ids the simulated network answers to when asked for its samples.
constexpr const char* kSampleAppId = "sample-app~0000000000";
constexpr const char* kSampleBannerId = "sample-unit/banner";
constexpr const char* kSampleInterstitialId = "sample-unit/interstitial";
constexpr const char* kSampleRewardId = "sample-unit/rewarded";

}  // namespace

AdNetworkManager& AdNetworkManager::Instance() {
    if (!Mgr) {
        // The SDK first, so the process reset (newest first) ends the manager's ads before it.
        GameServices::Ads();
        eng::ProcessReset::Register(&Mgr, [] {
            Mgr.reset();
            queue_.reset();
        });
        Mgr.reset(new AdNetworkManager());
        Mgr->AdNetworkInit();
    }
    return *Mgr;
}

void AdNetworkManager::UseMainThread(std::shared_ptr<eng::MainThreadQueue> queue) {
    queue_ = std::move(queue);
}

void AdNetworkManager::Release() {
    Mgr.reset();
    queue_.reset();
}

AdNetworkManager::~AdNetworkManager() {
    // The ads go before the manager: none of them answers afterwards.
    alive_.reset();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
}

void AdNetworkManager::SetAdsId() {
    AppId = IsTest ? kSampleAppId : ServiceSettings::AdsAppId;
    BannerId = IsTest ? kSampleBannerId : ServiceSettings::AdsBannerId;
    InterstitialId = IsTest ? kSampleInterstitialId : ServiceSettings::AdsInterstitialId;
    RewardId = IsTest ? kSampleRewardId : ServiceSettings::AdsRewardId;
}

void AdNetworkManager::AdNetworkInit() {
    SetAdsId();
    GameServices::Ads().Initialize(AppId, nullptr);
    LoadInterstitial();
    LoadRewardAd();
}

// Each answer is posted to the main thread with the ad it is about; there it finds the manager
// (if it is still there) and is dropped if that ad has been replaced meanwhile.
AdsSdkEvents AdNetworkManager::EventsFor(AdKind kind, uint64_t ad) {
    auto post = [queue = queue_, self = std::weak_ptr<AdNetworkManager*>(alive_), kind, ad](Answer answer) {
        if (!queue) return;
        queue->Post([self, kind, ad, answer] {
            if (auto alive = self.lock()) (*alive)->OnAnswer(kind, ad, answer);
        });
    };
    AdsSdkEvents events;
    events.Loaded = [post] { post(Answer::Loaded); };
    events.FailedToLoad = [post](const std::string&) { post(Answer::FailedToLoad); };
    events.Opened = [post] { post(Answer::Opened); };
    events.Closed = [post] { post(Answer::Closed); };
    events.FailedToShow = [post](const std::string&) { post(Answer::FailedToShow); };
    events.EarnedReward = [post] { post(Answer::EarnedReward); };
    return events;
}

void AdNetworkManager::OnAnswer(AdKind kind, uint64_t ad, Answer answer) {
    if (kind == AdKind::Interstitial && ad == interstitialAd_) return OnInterstitial(answer);
    if (kind == AdKind::RewardedVideo) {
        // The video shown may answer after it was replaced: its reward is still owed.
        if (ad == shownVideo_ && answer == Answer::EarnedReward) return HandleUserEarnedReward();
        if (ad == rewardAd_) return OnRewarded(answer);
    }
}

void AdNetworkManager::Retry::Failed() {
    waitLeft = nextWait;
    nextWait = std::min(nextWait * 2, kLongestRetrySeconds);
}

bool AdNetworkManager::Retry::Due(float seconds) {
    if (waitLeft < 0) return false;
    waitLeft -= seconds;
    if (waitLeft > 0) return false;
    waitLeft = -1;
    return true;
}

void AdNetworkManager::Tick(float realSeconds) {
    if (interstitialRetry_.Due(realSeconds)) CreateInterstitial();
    if (rewardRetry_.Due(realSeconds)) CreateRewardAd();
}

// --- interstitials ---

void AdNetworkManager::LoadInterstitial() {
    // The one on screen is replaced when it closes.
    if (showing_ == Showing::Interstitial) return;
    // A failed one waits its turn to try again.
    if (interstitialRetry_.waitLeft >= 0) return;
    CreateInterstitial();
}

void AdNetworkManager::CreateInterstitial() {
    interstitial.reset();
    interstitialAd_ = ++nextAd_;
    interstitial = GameServices::Ads().Create(AdKind::Interstitial, InterstitialId,
                                              EventsFor(AdKind::Interstitial, interstitialAd_));
    interstitial->Load();
}

void AdNetworkManager::ShowInterstitial() {
    if (IsShowing() || !interstitial || !interstitial->IsLoaded()) return;
    showing_ = Showing::Interstitial;
    interstitial->Show();
}

void AdNetworkManager::OnInterstitial(Answer answer) {
    switch (answer) {
        case Answer::Loaded:
            interstitialRetry_.nextWait = kFirstRetrySeconds;
            return;
        case Answer::FailedToLoad:
            interstitial.reset();
            interstitialAd_ = 0;
            interstitialRetry_.Failed();
            return;
        case Answer::Closed:
        case Answer::FailedToShow:
            if (showing_ == Showing::Interstitial) showing_ = Showing::None;
            LoadInterstitial();
            return;
        case Answer::Opened:
        case Answer::EarnedReward:
            return;
    }
}

// --- rewarded videos ---

void AdNetworkManager::LoadRewardAd() {
    if (rewardedAd || rewardRetry_.waitLeft >= 0) return;
    CreateRewardAd();
}

void AdNetworkManager::CreateRewardAd() {
    rewardedAd.reset();
    rewardAd_ = ++nextAd_;
    rewardedAd = GameServices::Ads().Create(AdKind::RewardedVideo, RewardId,
                                            EventsFor(AdKind::RewardedVideo, rewardAd_));
    rewardedAd->Load();
}

bool AdNetworkManager::IsRewardVideoReady() {
    if (!IsShowing() && rewardedAd && rewardedAd->IsLoaded()) return true;
    LoadRewardAd();
    return false;
}

void AdNetworkManager::ShowRewardVideo() {
    if (IsShowing() || !rewardedAd || !rewardedAd->IsLoaded()) return;
    showing_ = Showing::RewardedVideo;
    shownVideo_ = rewardAd_;
    // This video's notifications, taken from the button that asked: a reward of an earlier video
    // still owed is given up, as that video is long gone.
    pay_ = std::exchange(EventRewarded, nullptr);
    closed_ = std::exchange(EventClosedAd, nullptr);
    rewardedAd->Show();
}

void AdNetworkManager::OnRewarded(Answer answer) {
    switch (answer) {
        case Answer::Loaded:
            rewardRetry_.nextWait = kFirstRetrySeconds;
            return;
        case Answer::FailedToLoad:
            rewardedAd.reset();
            rewardAd_ = 0;
            rewardRetry_.Failed();
            return;
        case Answer::EarnedReward:
            return HandleUserEarnedReward();
        case Answer::Closed:
            return HandleOnRewardClosed();
        case Answer::FailedToShow:
            // Nothing was watched: nothing is paid.
            pay_ = nullptr;
            return HandleOnRewardClosed();
        case Answer::Opened:
            return;
    }
}

void AdNetworkManager::HandleUserEarnedReward() {
    if (!pay_) return;
    const std::function<void()> pay = std::exchange(pay_, nullptr);
    pay();
}

void AdNetworkManager::HandleOnRewardClosed() {
    if (showing_ == Showing::RewardedVideo) showing_ = Showing::None;
    rewardedAd.reset();
    rewardAd_ = 0;
    LoadRewardAd();
    if (const std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

// --- the banner ---

void AdNetworkManager::ShowBanner() {
    bannerView.reset();
    bannerView = GameServices::Ads().Create(AdKind::Banner, BannerId, AdsSdkEvents{});
    bannerView->Load();
}

void AdNetworkManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdNetworkManager::RemoveBanner() {
    bannerView.reset();
}
