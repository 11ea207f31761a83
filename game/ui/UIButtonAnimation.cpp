/*
 * Turns presses and releases into scale tweens on one target. Awake settles the target and its
 * rest scale, and the handlers compute from that saved scale, not the current one, so a tween cut
 * off midway leaves no lasting error.
 */
#include "game/ui/UIButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void UIButtonAnimation::Awake() {
    if (!TarTrf) TarTrf = &GetTransform();
    target_ = &TarTrf->GetGameObject();
    OriScale = TarTrf->LocalScale();
}

// target_ is asked first, because TarTrf is a plain pointer that would dangle.
eng::Transform* UIButtonAnimation::Target() {
    eng::GameObject* target = target_;
    if (!target) TarTrf = nullptr;
    return TarTrf;
}

void UIButtonAnimation::StopClickTween() {
    if (ClickTween) GetScene().Tweens().Kill(ClickTween);
    ClickTween = {};
}

void UIButtonAnimation::OnPointerDown(eng::PointerEventData&) {
    StopClickTween();
    eng::Transform* target = Target();
    if (!target) return;
    // With an OriScale of 2, Small gives 1.8; Big and None give 2.2.
    const float factor = BtnScale == BtnScaleType::Small ? 0.9f : 1.1f;
    ClickTween = GetScene().Tweens().Scale(*target, OriScale * factor, kTweenSeconds).SetRealTime().Id();
}

void UIButtonAnimation::OnPointerUp(eng::PointerEventData&) {
    StopClickTween();
    eng::Transform* target = Target();
    if (!target) return;
    ClickTween = GetScene().Tweens().Scale(*target, OriScale, kTweenSeconds).SetRealTime().Id();
}

void UIButtonAnimation::OnDisable() {
    StopClickTween();
    if (eng::Transform* target = Target()) target->SetLocalScale(OriScale);
}

void UIButtonAnimation::OnDestroy() { StopClickTween(); }
