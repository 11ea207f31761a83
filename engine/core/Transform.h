#pragma once
// Where a scene object stands: local position, rotation and scale relative to its parent, and the
// world values derived from them. Every object has exactly one; it lives inside its GameObject.
// Writes are seen at once by everything that reads world values (physics included): the world
// position, rotation, scale and version are kept from the last read and computed again from the
// parent chain only after a local value of the object or of one above it changed, or the object
// was moved under another parent. Version() changes whenever any local value along the chain
// does, so a system can tell cheaply that an object moved.

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }
    Transform* Parent() const;
    // Reparents, keeping the world position, rotation and scale when `keepWorld` is true. Under a
    // parent about to be destroyed the object goes with it; moved out from under one it is saved. An
    // object Destroy was called on stays where it is (a dev-log warning).
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    // Finds a descendant by a '/'-separated path of names ("Body/Head"), or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    Vec3 Position() const { return World().position; }
    Quat Rotation() const { return World().rotation; }
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    Vec3 LossyScale() const { return World().scale; }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * kVecForward; }
    Vec3 Right() const { return Rotation() * kVecRight; }
    Vec3 Up() const { return Rotation() * kVecUp; }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees)); }
    void LookAt(Vec3 worldTarget, Vec3 up = kVecUp);

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

    // Changes whenever a local value of this transform or of an ancestor changes (or on reparenting).
    uint64_t Version() const { return World().version; }

private:
    struct WorldValues {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        uint64_t version = 0;
    };
    const WorldValues& World() const {
        if (worldStale_) ComputeWorld();
        return world_;
    }
    void ComputeWorld() const;
    // The kept world values of this object and all below it are out of date. Whatever is stale has
    // everything below it stale too, so the walk stops at the first one already marked.
    void MarkWorldStale();
    void Touch() {
        ++version_;
        identity_ = IsIdentity();
        MarkWorldStale();
    }
    // The local values are the identity bit for bit (+0 offsets, no turn, scale one), as most
    // containers' are: a point passes through such a step unchanged, and the chain walks skip it.
    bool IsIdentity() const;
    static void TellParentChanged(GameObject& object);

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    mutable WorldValues world_;
    mutable bool worldStale_ = true;
    bool identity_ = true;
    friend class GameObject;
};

}  // namespace eng
