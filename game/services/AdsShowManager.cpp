/*
 * Decides when ads may appear and passes the allowed requests to AdNetworkManager. Awake gives
 * that manager the scene's queue before it first asks for the instance, Update then drives it each
 * frame along with the pacing timer, and OnDestroy releases it.
 */
#include "game/services/AdsShowManager.h"

#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "game/services/AdNetworkManager.h"
#include "game/services/GameServices.h"

AdsShowManager* AdsShowManager::adsMgr = nullptr;

void AdsShowManager::Awake() {
    adsMgr = this;
    eng::ProcessReset::Register(&adsMgr, [] { adsMgr = nullptr; });
    WaitedTime = 0;
    AdNetworkManager::UseMainThread(GetScene().MainThreadShared());
    AdNetworkManager::Instance();
}

void AdsShowManager::OnDestroy() {
    // If a newer component's Awake has already replaced adsMgr, the older one must leave the
    // pointer and the ads manager to it.
    if (adsMgr != this) return;
    adsMgr = nullptr;
    AdNetworkManager::Release();
}

void AdsShowManager::Update() {
    const eng::Time& time = GetScene().GetTime();
    WaitedTime += time.deltaTime;
    // Unscaled time keeps the ads manager ticking while a time scale of 0 holds the pacing count
    // still.
    AdNetworkManager::Instance().Tick(time.unscaledDeltaTime);
}

// Any value but 0 is a player who bought their way out of ads.
bool AdsShowManager::AdsFree() {
    return GameServices::Prefs().AdsFree() != 0;
}

void AdsShowManager::ShowInterstitial() {
    // A refused call leaves the count running: at 12 s nothing happens, at 20 s the ad is
    // requested and the count restarts.
    if (AdsFree() || WaitedTime < AdsSpaceTime()) return;
    WaitedTime = 0;
    // Replaced when it closes (AdNetworkManager), not while the player may still be looking at it.
    AdNetworkManager::Instance().ShowInterstitial();
}

void AdsShowManager::StartBanner() {
    if (AdsFree()) {
        AdNetworkManager::Instance().RemoveBanner();
        return;
    }
    if (GameServices::Prefs().CurrentLevel() > 1) AdNetworkManager::Instance().ShowBanner();
}

void AdsShowManager::HideBanner() {
    AdNetworkManager::Instance().HideBanner();
}
void AdsShowManager::RemoveBanner() {
    AdNetworkManager::Instance().RemoveBanner();
}
