#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void RectTransform::OnDestroy() {
    if (EventSystem* events = GetScene().FindSystem<EventSystem>()) events->ForgetObject(GetGameObject());
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Vec2(0);
    const UIRect pr = parent->GetRect();
    return pr.min + pr.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() const {
    const Vec2 ref = AnchorReference();
    if (!referenceKnown_) {
        reference_ = ref;
        referenceKnown_ = true;
        return;
    }
    if (ref == reference_) return;
    Transform& t = GetTransform();
    Vec3 p = t.LocalPosition();
    p.x += ref.x - reference_.x;
    p.y += ref.y - reference_.y;
    t.SetLocalPosition(p);
    reference_ = ref;
}

void RectTransform::SyncChain() const {
    for (const RectTransform* r = this; r; r = r->ParentRect()) r->Sync();
}

void RectTransform::Awake() { Sync(); }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    const Vec3 p = GetTransform().LocalPosition();
    return Vec2(p.x, p.y) - reference_;
}

void RectTransform::SetAnchoredPosition(Vec2 a) {
    Sync();
    Transform& t = GetTransform();
    Vec3 p = t.LocalPosition();
    p.x = reference_.x + a.x;
    p.y = reference_.y + a.y;
    t.SetLocalPosition(p);
}

Vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetSize(Vec2 size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    sizeDelta_ = size - parentSize * (anchorMax_ - anchorMin_);
}

UIRect RectTransform::GetRect() const {
    const Vec2 size = Size();
    return UIRect{.min = -pivot_ * size, .size = size};
}

void RectTransform::GetLocalCorners(Vec3 (&corners)[4]) const {
    const UIRect r = GetRect();
    const Vec2 a = r.min, b = r.Max();
    corners[0] = Vec3(a.x, a.y, 0);
    corners[1] = Vec3(a.x, b.y, 0);
    corners[2] = Vec3(b.x, b.y, 0);
    corners[3] = Vec3(b.x, a.y, 0);
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    SyncChain();
    GetLocalCorners(corners);
    const Mat4 m = GetTransform().LocalToWorldMatrix();
    for (Vec3& c : corners) c = Vec3(m * Vec4(c, 1));
}

UIRect RectTransform::ScreenRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return UIRect{.min = lo, .size = hi - lo};
}

}  // namespace eng
