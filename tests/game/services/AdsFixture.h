#pragma once
// The ads as the game runs them, without the game: the simulated network installed with the
// test's settings, the saved level and "AdsFree" mark the test chooses, the pacing component and
// the network's overlay on a 1080 × 1920 screen, and a finger for the overlay's buttons.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdsShowManager.h"
#include "game/services/GameServices.h"
#include "game/services/ServicePrefs.h"
#include "game/services/SimulatedAds.h"
#include "game/services/SimulatedAdsView.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace adstest {

class AdsFixture : public dl::test::Fixture {
protected:
    void Install(const SimulatedAdsSettings& settings, int32_t level = 1, int32_t adsFree = 0) {
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
        scene.System<eng::EventSystem>();
        auto network = std::make_unique<SimulatedAds>(settings);
        ads = network.get();
        GameServices::UseAds(std::move(network));
        auto saved = std::make_unique<UnsavedServicePrefs>();
        saved->CurrentLevelValue = level;
        saved->AdsFreeValue = adsFree;
        prefs = saved.get();
        GameServices::UsePrefs(std::move(saved));
        shows = &scene.CreateObject("AdsShowManager").AddComponent<AdsShowManager>();
        view = SimulatedAdsView::Add(scene, *ads);
        ASSERT_NE(view, nullptr);
    }
    void Frame(float dt = 1.0f / 60) { scene.Tick(dt); }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    bool Shown(const eng::GameObject* part) const { return part && part->ActiveInHierarchy(); }
    void Tap(const eng::GameObject& o) {
        ASSERT_TRUE(o.ActiveInHierarchy()) << o.Name() << " is not shown";
        uitest::PushTap(scene, o);
        Frame();
    }

    eng::Scene scene{1};
    SimulatedAds* ads = nullptr;
    UnsavedServicePrefs* prefs = nullptr;
    AdsShowManager* shows = nullptr;
    SimulatedAdsView* view = nullptr;
};

}  // namespace adstest
