#pragma once
// The base of every collider component. A collider on an object that carries an enabled Rigidbody
// is part of that body (the body moves it); otherwise it is static geometry, which code may still
// move by writing its Transform (the physics sees the new place at once). A trigger collider never
// blocks anything and reports overlaps through OnTriggerEnter. The object's layer
// (GameObject::Layer) decides, through the world's layer matrix, what it meets; a layer change is
// seen at the next physics query or step.
//
// Shapes follow the object's world scale (box size and centre per axis, sphere radius by the
// largest axis, capsule radius by the largest axis across its direction and height along it).
// Colliders register with the scene's PhysicsWorld when enabled and leave it when disabled.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

enum class ColliderKind { Box, Sphere, Capsule, Plane, Controller };

// The shape description the world builds its private shape from; public for tests and tools.
struct ColliderGeometry {
    ColliderKind kind = ColliderKind::Box;
    Vec3 center{0, 0, 0};  // in the object's local space
    Vec3 size{1, 1, 1};    // box: full extents
    float radius = 0.5f;   // sphere, capsule, controller
    float height = 2.0f;   // capsule, controller: full height including the caps
    int direction = 1;     // capsule: 0 = x, 1 = y, 2 = z
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const ColliderGeometry& Geometry() const { return geometry_; }
    ColliderKind Kind() const { return geometry_.kind; }
    // The enabled Rigidbody on this object, or null (static geometry, or a unit's controller).
    Rigidbody* AttachedRigidbody() const;
    // True while registered with the world (enabled on an active object).
    bool InWorld() const { return world_ != nullptr; }

    bool WantsFrameCalls() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderGeometry geometry, bool isTrigger = false);
    // Subclass setters change the geometry through this, so the world rebuilds the shape.
    void SetGeometry(const ColliderGeometry& geometry);

    PhysicsWorld* world_ = nullptr;  // set while registered
    int proxy_ = -1;                 // the world's private record (a controller's: its table slot)

private:
    friend class PhysicsWorld;
    ColliderGeometry geometry_;
    bool isTrigger_ = false;
    // The Rigidbody on this object as last looked up (each controller hit asks for it).
    mutable Rigidbody* rigidbody_ = nullptr;
    mutable uint64_t rigidbodyGeneration_ = 0;
};

}  // namespace eng
