/*
 * Swings the hand as a chain of tweens: the end of each leg starts the next, and ShowHandAni
 * re-enters itself after the return leg.
 */
#include "game/progress/UpgradeGuide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "game/core/PrefsKeys.h"

void UpgradeGuide::Show() {
    eng::Settings::Current().SetInt(PrefsKeys::UpgradeGuideShowed, 1);
    GetGameObject().SetActive(true);
}

void UpgradeGuide::Hide() { GetGameObject().SetActive(false); }

void UpgradeGuide::OnEnable() {
    // Hide kills no tween, so a leg from the last showing may still be pending; left alone, its
    // chain would move the hand alongside the new one.
    if (HandTrf) GetScene().Tweens().Kill(*HandTrf);
    ShowHandAni();
}

void UpgradeGuide::OnDestroy() {
    if (HandTrf) GetScene().Tweens().Kill(*HandTrf);
}

void UpgradeGuide::ShowHandAni() {
    if (!GetGameObject().ActiveInHierarchy() || !HandTrf || !StartTrf || !EndTrf) return;
    eng::TweenRunner& tweens = GetScene().Tweens();
    HandTrf->SetLocalPosition(StartTrf->LocalPosition());
    tweens.MoveLocal(*HandTrf, EndTrf->LocalPosition(), kLegSeconds).OnComplete([this, &tweens] {
        tweens.MoveLocal(*HandTrf, StartTrf->LocalPosition(), kLegSeconds).OnComplete([this] { ShowHandAni(); });
    });
}
