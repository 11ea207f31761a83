/*
 * Fits root canvases to the screen and ties canvases to the scene's CanvasSystem. Awake makes sure
 * of a RectTransform, enabling takes a sequence number, registers and fits, and disabling
 * unregisters. A nested canvas leaves FitToScreen at once and reports a scale of 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Canvas::IsRootCanvas() const {
    // Asked every frame by the layout pass: the canvases above are found by their kind tag.
    for (const GameObject* o = GetGameObject().Parent(); o && o->Parent(); o = o->Parent())
        if (o->GetComponentOfKind<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::SortingRoot() const {
    // Only a canvas with another above it stays in the loop, so there is a parent to step to.
    const Canvas* c = this;
    while (!c->IsSortingRoot()) c = c->GetTransform().Parent()->GetGameObject().GetComponentInParent<Canvas>();
    return *c;
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
    // At least one pixel keeps the factor above zero, since FitToScreen divides by it.
    const float w = std::max(screen.x, 1.0f) / kReferenceWidth;
    const float h = std::max(screen.y, 1.0f) / kReferenceHeight;
    switch (scaleRule) {
        case CanvasScaleRule::MatchWidth: return w;
        case CanvasScaleRule::MatchHeight: return h;
        case CanvasScaleRule::Expand: return std::min(w, h);
    }
    return w;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return 1.0f;
    return ScaleFactorFor(GetScene().System<CanvasSystem>().ScreenSize());
}

void Canvas::FitToScreen() {
    if (!IsRootCanvas()) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Vec2 screen = GetScene().System<CanvasSystem>().ScreenSize();
    const float s = ScaleFactorFor(screen);
    rect->SetAnchors(Vec2(0), Vec2(0));
    rect->SetPivot(Vec2(0.5f));
    // With Expand, a 2160 × 4800 screen gives min(2, 2.5) = 2, so the rectangle is 1080 × 2400
    // units.
    rect->SetSizeDelta(screen / s);
    Transform& t = GetTransform();
    t.SetRotation(Quat(1, 0, 0, 0));
    t.SetPosition(Vec3(screen.x * 0.5f, screen.y * 0.5f, 0));
    const Transform* parent = t.Parent();
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
    // Dividing out the parent's scale leaves a world scale of s; the floor prevents a division by
    // zero.
    t.SetLocalScale(Vec3(s) / glm::max(parentScale, Vec3(1e-6f)));
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    CanvasSystem& system = GetScene().System<CanvasSystem>();
    enableSequence_ = system.NextSequence();
    system.Register(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (CanvasSystem* system = GetScene().FindSystem<CanvasSystem>()) system->Unregister(*this);
}

}  // namespace eng
