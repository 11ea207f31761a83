#include "game/ui/UIButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void UIButtonAnimation::Awake() {
    if (!TarTrf) TarTrf = &GetTransform();
    OriScale = TarTrf->LocalScale();
}

void UIButtonAnimation::StopClickTween() {
    if (ClickTween) GetScene().Tweens().Kill(ClickTween);
    ClickTween = {};
}

void UIButtonAnimation::OnPointerDown(eng::PointerEventData&) {
    StopClickTween();
    const float factor = BtnScale == BtnScaleType::Small ? 0.9f : 1.1f;
    ClickTween = GetScene().Tweens().Scale(*TarTrf, OriScale * factor, kTweenSeconds).SetRealTime().Id();
}

void UIButtonAnimation::OnPointerUp(eng::PointerEventData&) {
    StopClickTween();
    ClickTween = GetScene().Tweens().Scale(*TarTrf, OriScale, kTweenSeconds).SetRealTime().Id();
}

void UIButtonAnimation::OnDisable() {
    StopClickTween();
    TarTrf->SetLocalScale(OriScale);
}

void UIButtonAnimation::OnDestroy() { StopClickTween(); }
