#pragma once
// The game's side of the ads SDK: it holds the ad unit ids, keeps one interstitial and one rewarded
// video loaded, and turns the SDK's answers into the game's notifications. Every answer comes on
// an SDK thread and is carried to the main thread through the scene's queue before anything here
// is touched; an answer about an ad that has since been replaced is dropped.
//
// What it takes care of beyond asking: a load that finds no ad is forgotten and tried again after
// a wait that doubles each time (2 s, 4 s ... at most 64 s of real time), and nothing else loads
// that kind meanwhile; an interstitial is replaced when it closes, never while it is on screen;
// one full-screen ad shows at a time. A rewarded video pays its reward once and only when the
// network says it was earned, whether that comes before or after it closed; skipped or failed to
// show, it pays nothing, and its close notification still comes, so the button that showed it
// goes back to waiting for the next one.
//
// One per process, made by the first Instance(); AdsShowManager gives it the scene's queue at
// creation and Release() ends it with its scene. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/services/AdsSdk.h"

namespace eng {
class MainThreadQueue;
}

class AdNetworkManager {
public:
    static constexpr float kFirstRetrySeconds = 2;
    static constexpr float kLongestRetrySeconds = 64;

    static AdNetworkManager& Instance();
    // The queue the SDK's answers come through (the scene's); until given, they are dropped.
    static void UseMainThread(std::shared_ptr<eng::MainThreadQueue> queue);
    // Destroys the manager and its ads: their scene has gone.
    static void Release();

    bool IsTest = false;  // the SDK's sample ids in place of the account's
    std::unique_ptr<AdObject> bannerView;
    std::unique_ptr<AdObject> interstitial;
    std::unique_ptr<AdObject> rewardedAd;
    std::string AppId, BannerId, InterstitialId, RewardId;
    // Set by the rewarded buttons before they show a video; taken over by the showing.
    std::function<void()> EventRewardShow;
    std::function<void()> EventRewarded;
    std::function<void()> EventClosedAd;

    void AdNetworkInit();
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardAd();
    void ShowRewardVideo();
    bool IsRewardVideoReady();
    void ShowBanner();
    void HideBanner();
    void RemoveBanner();

    // An interstitial or a video of ours is on screen.
    bool IsShowing() const { return showing_ != Showing::None; }
    // Real seconds pass: a failed load whose wait is over is tried again.
    void Tick(float realSeconds);

    ~AdNetworkManager();

private:
    enum class Showing { None, Interstitial, RewardedVideo };
    enum class Answer { Loaded, FailedToLoad, Opened, Closed, FailedToShow, EarnedReward };
    // How a kind whose load found nothing waits to try again.
    struct Retry {
        float waitLeft = -1;  // seconds until the next try; negative: none waiting
        float nextWait = kFirstRetrySeconds;
        void Failed();
        bool Due(float seconds);
    };

    AdNetworkManager() = default;
    void SetAdsId();
    AdsSdkEvents EventsFor(AdKind kind, uint64_t ad);
    void OnAnswer(AdKind kind, uint64_t ad, Answer answer);
    void OnInterstitial(Answer answer);
    void OnRewarded(Answer answer);
    void HandleUserEarnedReward();
    void HandleOnRewardClosed();
    void CreateRewardAd();
    void CreateInterstitial();

    static std::unique_ptr<AdNetworkManager> Mgr;
    static std::shared_ptr<eng::MainThreadQueue> queue_;
    // Held by the manager only: an answer posted after it has gone finds it gone.
    std::shared_ptr<AdNetworkManager*> alive_ = std::make_shared<AdNetworkManager*>(this);
    uint64_t nextAd_ = 0;
    uint64_t interstitialAd_ = 0;  // which ad the current objects are, for their answers
    uint64_t rewardAd_ = 0;
    uint64_t shownVideo_ = 0;  // the video last shown, whose late reward is still paid
    Showing showing_ = Showing::None;
    std::function<void()> pay_;     // the shown video's reward, until paid or the next video shows
    std::function<void()> closed_;  // the shown video's close notification
    Retry interstitialRetry_;
    Retry rewardRetry_;
};
