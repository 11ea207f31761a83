/*
 * Registers a collider with the Bullet side of the PhysicsWorld and forwards later changes to it.
 * world_ and proxy_ are set together on enable and cleared together on disable; in between,
 * setters report changes through them, and outside that span they only store the new value.
 * Controllers share these fields, but their proxy_ indexes the ControllerSystem's table, hence the
 * checks on kind.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ControllerSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider(ColliderGeometry geometry, bool isTrigger) : geometry_(geometry), isTrigger_(isTrigger) {}

Collider::~Collider() {
    // Normally OnDisable has run; this covers a collider freed while still registered.
    if (world_ && geometry_.kind != ColliderKind::Controller) world_->Bullet().RemoveCollider(proxy_);
}

void Collider::OnEnable() {
    world_ = &GetScene().System<PhysicsWorld>();
    proxy_ = world_->Bullet().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Bullet().RemoveCollider(proxy_);
    world_ = nullptr;
    proxy_ = -1;
}

void Collider::OnDestroy() {
    if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->Bullet().Forget(GetGameObject());
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (world_ && geometry_.kind != ColliderKind::Controller) world_->Bullet().ColliderChanged(proxy_, true);
}

void Collider::SetGeometry(const ColliderGeometry& geometry) {
    // Stored before the notice goes out, because ControllerSystem::ShapeChanged reads the new
    // values back through Geometry().
    geometry_ = geometry;
    if (!world_) return;
    if (geometry_.kind == ColliderKind::Controller)
        world_->Controllers().ShapeChanged(proxy_);
    else
        world_->Bullet().ColliderChanged(proxy_, false);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (geometry_.kind == ColliderKind::Controller || geometry_.kind == ColliderKind::Plane || isTrigger_)
        return nullptr;
    // The lookup is repeated only when the generation has moved on; a null result is cached too.
    if (rigidbodyGeneration_ != LookupGeneration()) {
        rigidbody_ = GetComponent<Rigidbody>();
        rigidbodyGeneration_ = LookupGeneration();
    }
    // InWorld() is asked on each call, outside the cache, so a cached body that is not in the
    // world yields null.
    return rigidbody_ && rigidbody_->InWorld() ? rigidbody_ : nullptr;
}

}  // namespace eng
