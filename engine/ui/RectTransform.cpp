/*
 * Computes a UI element's size and position from its parent's rectangle, and keeps the Transform's
 * local position in step with it. Sizes are worked out by recursion up the parent rects whenever
 * they are asked for. Positions are corrected lazily: Sync compares the current anchor reference
 * with the one last used and shifts the local position by the difference. Setters that affect
 * layout also mark this rect and notify the rects above, so that the layout pass can find it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void RectTransform::OnDestroy() {
    if (EventSystem* events = GetScene().FindSystem<EventSystem>()) events->ForgetObject(GetGameObject());
    for (const auto& child : GetGameObject().Children())
        if (RectTransform* r = child->GetComponent<RectTransform>()) r->MarkLayoutDirty();
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    // A null result is cached too, so validity rests on the parent object and the lookup
    // generation, not on parent_ being set.
    if (parent != parentObject_ || parentGeneration_ != LookupGeneration()) {
        parentObject_ = parent;
        parentGeneration_ = LookupGeneration();
        // The scene's hidden root (the one object without a parent) is never part of a UI tree.
        parent_ = parent && parent->Parent() ? parent->GetComponentOfKind<RectTransform>() : nullptr;
    }
    return parent_;
}

void RectTransform::MarkLayoutDirty() {
    layoutDirty_ = true;
    // Up by objects, not only by rects: an object without a rect may sit between two rects.
    const RectTransform* below = this;
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        // With a rect just below, its cached ParentRect answers for o; after an object without
        // one, o is looked up directly, leaving out the root.
        RectTransform* r = below ? below->ParentRect() : o->Parent() ? o->GetComponent<RectTransform>() : nullptr;
        if (r) {
            if (r->childDirty_) return;  // marked before, and so is everything above it
            r->childDirty_ = true;
        }
        below = r;
    }
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Vec2(0);
    const UIRect pr = parent->GetRect();
    // With parent min -100 and size 200, anchors both at 1 give 100, while anchors 0 and 1 with
    // pivot 0.5 give 0.
    return pr.min + pr.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() const {
    const Vec2 ref = AnchorReference();
    // The first call only records the reference, so the local position the object already has is
    // kept.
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
    // Going from child to ancestor works because a reference depends on the parent's size and
    // pivot, not on its position.
    for (const RectTransform* r = this; r; r = r->ParentRect()) r->Sync();
}

void RectTransform::Awake() { Sync(); }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Settles the position under the old anchors first. Without this, an unknown reference would
    // be recorded with the new anchors and the second Sync would shift nothing.
    Sync();
    if (min == anchorMin_ && max == anchorMax_) return;
    MarkLayoutDirty();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    if (v == pivot_) return;
    MarkLayoutDirty();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    // No Sync is needed, since an element's own reference does not depend on its size delta; those
    // of its children may.
    if (v == sizeDelta_) return;
    MarkLayoutDirty();
    sizeDelta_ = v;
}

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
    // Parent width 800 with anchors 0 and 1 and delta -20 gives 780. Without a parent rect, the
    // size is the delta alone.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetSize(Vec2 size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

UIRect RectTransform::GetRect() const {
    const Vec2 size = Size();
    // Pivot 0.25 with width 100 spans -25 to 75.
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
    // Must run before the matrix is read, because the matrix depends on the local positions of
    // this element and its ancestors.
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
