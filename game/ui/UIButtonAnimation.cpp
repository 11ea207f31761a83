#include "game/ui/UIButtonAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
std::vector<eng::Graphic*> scratch;  // reused by every press: nothing allocated once it has grown
}

void UIButtonAnimation::Awake() {
    if (!TarTrf) TarTrf = &GetTransform();
    target_ = &TarTrf->GetGameObject();
    OriScale = TarTrf->LocalScale();
}

eng::Transform* UIButtonAnimation::Target() {
    eng::GameObject* target = target_;
    if (!target) TarTrf = nullptr;
    return TarTrf;
}

void UIButtonAnimation::StopClickTween() {
    if (ClickTween) GetScene().Tweens().Kill(ClickTween);
    ClickTween = {};
}

void UIButtonAnimation::ScaleTo(eng::Transform& target, eng::Vec3 scale, bool last) {
    eng::Tween& t =
        GetScene().Tweens().Scale(target, scale, kTweenSeconds).SetRealTime().OnUpdate([this] { KeepHitArea(); });
    if (last) t.OnComplete([this] { RestoreHitArea(); });
    ClickTween = t.Id();
}

void UIButtonAnimation::OnPointerDown(eng::PointerEventData&) {
    StopClickTween();
    eng::Transform* target = Target();
    if (!target) return;
    GatherHitGraphics(*target);
    const float factor = BtnScale == BtnScaleType::Small ? 0.9f : 1.1f;
    ScaleTo(*target, OriScale * factor, false);
}

void UIButtonAnimation::OnPointerUp(eng::PointerEventData&) {
    StopClickTween();
    eng::Transform* target = Target();
    if (!target) return;
    ScaleTo(*target, OriScale, true);
}

void UIButtonAnimation::OnDisable() {
    StopClickTween();
    if (eng::Transform* target = Target()) target->SetLocalScale(OriScale);
    RestoreHitArea();
}

void UIButtonAnimation::OnDestroy() {
    StopClickTween();
    hitGraphics_.clear();
}

void UIButtonAnimation::GatherHitGraphics(eng::Transform& target) {
    RestoreHitArea();
    scratch.clear();
    target.GetGameObject().GetComponentsInChildren<eng::Graphic>(scratch, true);
    for (eng::Graphic* g : scratch)
        if (g->raycastTarget) hitGraphics_.push_back({&g->GetGameObject(), g, g->raycastMargin});
    scratch.clear();
}

void UIButtonAnimation::KeepHitArea() {
    eng::Transform* target = Target();
    if (!target) return;
    // A rectangle of width w drawn at s times its size hits w when its margin is w (1/s - 1) / 2.
    const eng::Vec3 now = target->LocalScale();
    eng::Vec2 ratio(1);
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(now[axis]) > 1e-4f && std::abs(OriScale[axis]) > 1e-4f) ratio[axis] = now[axis] / OriScale[axis];
    for (HitKeeper& k : hitGraphics_) {
        if (!k.object) continue;
        const eng::RectTransform* rect = k.graphic->Rect();
        if (!rect) continue;
        const eng::Vec2 full = rect->Size() + k.baseMargin * 2.0f;
        k.graphic->raycastMargin = k.baseMargin + full * (1.0f / ratio - 1.0f) * 0.5f;
    }
}

void UIButtonAnimation::RestoreHitArea() {
    for (HitKeeper& k : hitGraphics_)
        if (k.object) k.graphic->raycastMargin = k.baseMargin;
    hitGraphics_.clear();
}
