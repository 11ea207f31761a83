#pragma once
// When the game shows its ads: an interstitial at most once per 20 s of scaled time, counted from
// the scene's start, where every occasion (a result screen, the play screen's home button) resets
// the count whether or not an ad was ready; the banner from the first won level on (the start
// screen asks each time it is shown); neither for a player whose saved "AdsFree" is non-zero.
// Rewarded videos are the buttons' business and not paced. At creation it starts the ads manager
// with the scene's queue, and it ends it with the scene. One per scene; Instance() is it, or null.

#include "engine/core/Component.h"

class AdsShowManager : public eng::Component {
public:
    static AdsShowManager* Instance() { return adsMgr; }

    float WaitedTime = 0;  // seconds since the last interstitial occasion

    void ShowInterstitial();
    void StartBanner();
    void HideBanner();
    void RemoveBanner();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr float AdsSpaceTime() { return 20.0f; }
    static bool AdsFree();

    static AdsShowManager* adsMgr;
};
