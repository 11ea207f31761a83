#pragma once
// What the simulated ad network puts on the screen, over everything else on a canvas of its own
// (data/UI/AdsOverlay.json): an interstitial fills the screen with a close button; a rewarded
// video fills it with the seconds it has left and a close button (closing it early skips it); the
// banner is a strip across the bottom, kBannerHeight canvas units high, which the screens keep
// clear of anything the player taps. Headless it is the same objects, undrawn.
//
// It also keeps the network's clock: each frame, after the game's Update, it moves it on by the
// frame's unscaled time, so videos play and loads answer in the scene's time, not the wall clock's.
// One per scene; Instance() is it, or null.

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng
class SimulatedAds;

class SimulatedAdsView : public eng::Component {
public:
    static constexpr float kBannerHeight = 140;  // a standard banner's 50 points at a phone's width

    // Builds the view of `ads` in `scene`; null (with a dev-log error) if its layout does not build.
    static SimulatedAdsView* Add(eng::Scene& scene, SimulatedAds& ads);
    static SimulatedAdsView* Instance() { return instance_; }

    eng::GameObject* Interstitial = nullptr;
    eng::GameObject* InterstitialClose = nullptr;
    eng::GameObject* RewardedVideo = nullptr;
    eng::GameObject* VideoClose = nullptr;
    eng::Text* VideoCountdown = nullptr;
    eng::GameObject* Banner = nullptr;

    // The close button of the full-screen ad on screen, or null.
    eng::GameObject* ShownClose() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show();

    static SimulatedAdsView* instance_;
    SimulatedAds* ads_ = nullptr;
    int shownSeconds_ = -1;
};
