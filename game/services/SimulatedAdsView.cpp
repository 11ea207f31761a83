/*
 * Builds the ad overlay from its layout, then once a frame moves the ad network's clock on and
 * copies the network's state onto the overlay's objects. State flows one way, from SimulatedAds to
 * the screen; a click on a close button goes back as CloseFullScreen, and the next Show picks up
 * the result. Views are made through Add, which sets the ads_ pointer that LateUpdate and Show use
 * without a check.
 */
#include "game/services/SimulatedAdsView.h"

#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/services/SimulatedAds.h"

SimulatedAdsView* SimulatedAdsView::instance_ = nullptr;

namespace {

constexpr const char* kLayout = "UI/AdsOverlay";

// Does nothing for a part the layout lacks (null) or one already in the wanted state, so Show can
// run every frame.
void SetActive(eng::GameObject* o, bool active) {
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

}  // namespace

SimulatedAdsView* SimulatedAdsView::Add(eng::Scene& scene, SimulatedAds& ads) {
    eng::GameObject* root = eng::UILayout::Build(scene, kLayout, nullptr);
    if (!root) {
        eng::DevLog::Error("ads",
                           std::string(kLayout) + ": the ads' overlay did not build; ads are not drawn");
        return nullptr;
    }
    auto& view = root->AddComponent<SimulatedAdsView>();
    view.ads_ = &ads;
    instance_ = &view;
    eng::ProcessReset::Register(&instance_, [] { instance_ = nullptr; });
    view.Interstitial = root->FindDescendant("Interstitial");
    view.InterstitialClose = root->FindDescendant("InterstitialClose");
    view.RewardedVideo = root->FindDescendant("RewardedVideo");
    view.VideoClose = root->FindDescendant("VideoClose");
    view.Banner = root->FindDescendant("Banner");
    if (eng::GameObject* countdown = root->FindDescendant("VideoCountdown"))
        view.VideoCountdown = countdown->GetComponent<eng::Text>();
    // The listener holds a reference to `ads`, not a copy, so the network has to outlive these
    // buttons.
    for (eng::GameObject* close : {view.InterstitialClose, view.VideoClose})
        if (eng::Button* button = close ? close->GetComponent<eng::Button>() : nullptr)
            button->AddListener([&ads] { ads.CloseFullScreen(); });
    view.Show();
    return &view;
}

void SimulatedAdsView::OnDestroy() {
    // Only the current view clears the pointer: destroying an older one leaves a newer one's
    // registration in place.
    if (instance_ == this) instance_ = nullptr;
}

eng::GameObject* SimulatedAdsView::ShownClose() const {
    if (Interstitial && Interstitial->ActiveSelf()) return InterstitialClose;
    if (RewardedVideo && RewardedVideo->ActiveSelf()) return VideoClose;
    return nullptr;
}

void SimulatedAdsView::LateUpdate() {
    ads_->Advance(GetScene().GetTime().unscaledDeltaTime);
    Show();
}

void SimulatedAdsView::Show() {
    const std::optional<AdKind> full = ads_->FullScreen();
    SetActive(Interstitial, full == AdKind::Interstitial);
    SetActive(RewardedVideo, full == AdKind::RewardedVideo);
    SetActive(Banner, ads_->BannerShown());
    // Whole seconds left, rounded up: "5" as the video starts, "1" in its last second.
    const int seconds =
        full == AdKind::RewardedVideo ? static_cast<int>(std::ceil(ads_->VideoSecondsLeft())) : -1;
    // The text changes only with the whole second: 4.9 and 4.1 seconds left both give 5. Without a
    // video the value is -1, which empties it.
    if (VideoCountdown && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        VideoCountdown->text = seconds >= 0 ? std::to_string(seconds) : std::string();
    }
}
