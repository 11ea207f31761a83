#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

// Indexes, not iterators: a callback may add components or children.
void Transform::TellParentChanged(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->OnTransformParentChanged();
    for (size_t i = 0; i < object.children_.size(); ++i) TellParentChanged(*object.children_[i]);
}

Transform* Transform::Parent() const {
    GameObject* p = owner_.parent_;
    return p && p->parent_ ? &p->transform_ : nullptr;  // the scene's hidden root has no parent
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (owner_.destroyAsked_ || owner_.tornDown_) {
        DevLog::Warn("scene", "\"" + owner_.Name() + "\" is being destroyed and stays where it is");
        return;
    }
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const uint64_t before = Version();
    const bool wasActive = owner_.ActiveInHierarchy();

    GameObject* oldParent = owner_.parent_;
    GameObject* newParent = parent ? &parent->owner_ : owner_.scene_.root_.get();
    if (oldParent == newParent) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == &owner_) return;  // never under its own subtree

    auto& from = oldParent->children_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == &owner_; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    newParent->children_.push_back(std::move(self));
    owner_.parent_ = newParent;
    ++oldParent->childrenChanges_;
    ++newParent->childrenChanges_;
    // Under something about to go it goes too; out from under it, it is saved.
    const bool wasDestroyed = owner_.destroyed_;
    if (newParent->destroyed_)
        owner_.MarkDestroyed();
    else if (wasDestroyed)
        owner_.UnmarkDestroyed();
    const bool saved = wasDestroyed && !owner_.destroyed_;
    owner_.RefreshActiveInHierarchy();

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divide by the signed scale (a mirrored parent flips the child's local scale), kept away
        // from zero with its sign.
        const Vec3 parentScale = Parent() ? Parent()->LossyScale() : Vec3(1);
        Vec3 safe;
        for (int i = 0; i < 3; ++i) safe[i] = std::copysign(std::max(std::abs(parentScale[i]), 1e-6f), parentScale[i]);
        SetLocalScale(worldScale / safe);
    }
    version_ += before + 1;
    MarkWorldStale();
    TellParentChanged(owner_);

    const bool nowActive = owner_.ActiveInHierarchy();
    // A part saved from a dying parent may have been switched off by its destruction already.
    if (nowActive && (!wasActive || saved)) owner_.Activate();
    if (wasActive && !nowActive) owner_.Deactivate();
}

int Transform::ChildCount() const { return static_cast<int>(owner_.children_.size()); }
Transform& Transform::GetChild(int index) const { return owner_.children_.at(index)->transform_; }

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = owner_.FindChild(path);
    return o ? &o->transform_ : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = owner_.parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = owner_.parent_->children_;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    ++owner_.parent_->childrenChanges_;
    Touch();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(owner_.parent_->children_.size()) - 1); }

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    const Transform* p = Parent();
    return p ? p->LocalToWorldMatrix() * local : local;
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

void Transform::ComputeWorld() const {
    const Transform* p = Parent();
    if (p) {
        world_.position = p->TransformPoint(localPosition_);
        world_.rotation = p->Rotation() * localRotation_;
        world_.scale = p->LossyScale() * localScale_;
        world_.version = version_ + p->Version();
    } else {
        world_ = {localPosition_, localRotation_, localScale_, version_};
    }
    worldStale_ = false;
}

void Transform::MarkWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    for (const auto& child : owner_.children_) child->transform_.MarkWorldStale();
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const Transform* p = Parent();
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) { SetRotation(LookRotation(worldTarget - Position(), up)); }

bool Transform::IsIdentity() const {
    const auto plusZero = [](float v) { return std::bit_cast<uint32_t>(v) == 0u; };
    return plusZero(localPosition_.x) && plusZero(localPosition_.y) && plusZero(localPosition_.z) &&
           localRotation_.w == 1.0f && plusZero(localRotation_.x) && plusZero(localRotation_.y) &&
           plusZero(localRotation_.z) && localScale_ == Vec3(1.0f);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Through an identity step the point comes out as it went in, but for a -0 turned +0 by the
    // offset's +0 added last: adding +0 gives the same bits without the rotation.
    const Vec3 here =
        identity_ ? local + Vec3(0.0f) : localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* p = Parent();
    return p ? p->TransformPoint(here) : here;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = Parent();
    const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    // An identity step gives the point back, except that the sign of a zero coordinate comes out of
    // the rotation's arithmetic: only a point without one takes the short way.
    if (identity_ && inParent.x != 0.0f && inParent.y != 0.0f && inParent.z != 0.0f) return inParent;
    const Vec3 safeScale =
        glm::max(glm::abs(localScale_), Vec3(1e-9f)) * glm::sign(localScale_ + Vec3(1e-30f));
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / safeScale;
}

}  // namespace eng
