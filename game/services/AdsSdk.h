#pragma once
// The ads SDK as the game uses it: one banner, one interstitial and one rewarded video at a time,
// each made for an ad unit id, loaded with a request without targeting, shown and destroyed.
// What the ad network says back (loaded, failed to load, opened, closed, failed to show, reward
// earned) arrives through the callbacks of AdsSdkEvents, on whatever thread the SDK likes: the
// caller brings each to the main thread (eng::MainThreadQueue) before it touches game objects.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class AdKind { Banner, Interstitial, RewardedVideo };

// Every callback may be left empty; each is called on an SDK thread.
struct AdsSdkEvents {
    std::function<void()> Loaded;
    std::function<void(const std::string& why)> FailedToLoad;
    std::function<void()> Opened;
    std::function<void()> Closed;
    std::function<void(const std::string& why)> FailedToShow;
    std::function<void()> EarnedReward;  // rewarded videos only; may come before or after Closed
};

// One ad object of the SDK, made for one ad unit id. Destroying it cancels whatever it was doing;
// no callback of it runs after its destructor returns.
class AdObject {
public:
    virtual ~AdObject() = default;
    virtual void Load() = 0;            // a new request without targeting
    virtual bool IsLoaded() const = 0;  // any thread
    virtual void Show() = 0;
    virtual void Hide() = 0;  // banners only; the others close themselves
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    // Starts the SDK for `appId`; `done` (may be empty) is called once on an SDK thread.
    virtual void Initialize(const std::string& appId, std::function<void()> done) = 0;
    // A banner is of the standard size and anchored at the bottom of the screen.
    virtual std::unique_ptr<AdObject> Create(AdKind kind, const std::string& unitId, AdsSdkEvents events) = 0;
};
