#pragma once
// The desktop's ad network: an AdsSdk that does what SimulatedAdsSettings say (how long a load
// takes, which loads fill, what becomes of each rewarded video) and keeps what is on screen for a
// view to draw (SimulatedAdsView) and a test to read. Its answers come, as a real network's do, on
// a thread of its own, so the game must carry each to its main thread before it acts on it.
//
// Its clock is the scene's, not the wall clock: it moves only by Advance(), which the view calls
// every frame with the frame's unscaled time. Every answer due by then is handed to the SDK's
// thread, and Advance returns once that thread has given them all, so a run repeats frame for
// frame. Until Advance is called again nothing is answered and no callback runs.
//
// A full-screen ad (interstitial or video) shows one at a time: showing another meanwhile fails to
// show. An ad object shows once per load, and counts as loaded until it has closed. Destroying an ad object
// takes it off the screen at once and no callback of it runs afterwards. Everything but IsLoaded() and Post's
// work is main thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/services/AdsSdk.h"
#include "game/services/SimulatedAdsSettings.h"

class SimulatedAds : public AdsSdk {
public:
    explicit SimulatedAds(SimulatedAdsSettings settings = {});
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    void Initialize(const std::string& appId, std::function<void()> done) override;
    std::unique_ptr<AdObject> Create(AdKind kind, const std::string& unitId, AdsSdkEvents events) override;

    // The test API. New settings apply to the loads and shows that follow.
    const SimulatedAdsSettings& Settings() const { return settings_; }
    void Use(const SimulatedAdsSettings& settings) { settings_ = settings; }
    // Moves the clock on by `seconds` and gives every answer due by then (see above).
    void Advance(float seconds);
    double Now() const { return now_; }

    // What the player sees: the full-screen ad on screen, the seconds its video has left, the banner.
    std::optional<AdKind> FullScreen() const;
    float VideoSecondsLeft() const;
    bool BannerShown() const;
    // The player's tap on the close button: an interstitial closes, a video still playing closes
    // without its reward. Nothing on screen: nothing happens.
    void CloseFullScreen();

    // Load requests of `kind` so far, and the app id the network was started for.
    int32_t Loads(AdKind kind) const;
    const std::string& AppId() const { return appId_; }

private:
    struct Ad;
    class Object;
    enum class What { Answer, LoadDone, VideoEnd };
    struct Timed {
        double at = 0;
        uint64_t seq = 0;
        What what = What::Answer;
        std::shared_ptr<Ad> ad;
        uint64_t ticket = 0;           // LoadDone, VideoEnd: the request it answers
        bool fills = false;            // LoadDone: an ad was found
        std::function<void()> answer;  // Answer: the callback to give
    };

    bool IsLoaded(const Ad& ad) const;
    void SetLoaded(Ad& ad, bool loaded);
    void Load(const std::shared_ptr<Ad>& ad);
    void Show(const std::shared_ptr<Ad>& ad);
    void Hide(const std::shared_ptr<Ad>& ad);
    void Destroyed(const std::shared_ptr<Ad>& ad);
    void Schedule(double at, What what, const std::shared_ptr<Ad>& ad, uint64_t ticket,
                  std::function<void()> answer, bool fills = false);
    void Answer(const std::shared_ptr<Ad>& ad, const std::function<void()>& callback);
    void FailToShow(const std::shared_ptr<Ad>& ad, const std::string& why);
    // Turns one due entry into the answers it gives, appended to `out`.
    void Fire(const Timed& t, std::vector<std::function<void()>>& out);
    void Deliver(std::vector<std::function<void()>>& answers);
    void WorkerLoop();

    SimulatedAdsSettings settings_;
    std::string appId_;
    double now_ = 0;
    uint64_t seq_ = 0;
    std::vector<Timed> timeline_;
    std::vector<std::function<void()>> due_;  // kept between frames for its capacity
    std::shared_ptr<Ad> fullScreen_;
    double videoEndsAt_ = 0;
    std::shared_ptr<Ad> banner_;
    int32_t loads_[3] = {0, 0, 0};

    // The SDK's thread and what is handed to it.
    mutable std::mutex mutex_;  // guards the ads' loaded flags (IsLoaded may be asked anywhere)
    std::mutex workMutex_;
    std::condition_variable work_;
    std::condition_variable given_;
    std::vector<std::function<void()>> inbox_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};
