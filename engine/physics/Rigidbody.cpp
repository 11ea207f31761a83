/*
 * Keeps a body's settings and velocities on the component and passes changes on to the Bullet body
 * recorded under the index body_. Velocity reads, pushes and sleep calls go through Dynamic, which
 * yields a Bullet body only while the component is registered and not kinematic; otherwise the
 * stored velocities stand in. OnEnable obtains the index and OnDisable gives it up, so world_ and
 * body_ are set and cleared together. Setters of single values write def_ first and then have the
 * world reapply it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// The built Bullet body when it is simulated (dynamic), else null.
btRigidBody* Dynamic(PhysicsWorld* world, int index, const RigidbodyDef& def) {
    if (!world || index < 0 || def.isKinematic) return nullptr;
    BodyRec* rec = world->Bullet().Body(index);
    if (!rec) return nullptr;
    // The record can exist before its Bullet body does, so the pointer is read only after this
    // call.
    world->Bullet().EnsureBuilt(*rec);
    return rec->body.get();
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// False (with a dev-log line) when `v` is not a number; the caller keeps what it had.
bool Accept(const GameObject& object, Vec3 v, const char* what) {
    if (Finite(v)) return true;
    DevLog::Error("physics", object.Name() + ": a " + what + " that is not finite is ignored");
    return false;
}
}  // namespace

Vec3 Rigidbody::LimitVelocity(const GameObject& object, Vec3 velocity) {
    // In double: the square of a finite float speed may be past the float range, and the clamp
    // would then give 0 instead of the limit along the same way.
    const double speed = glm::length(glm::dvec3(velocity));
    // Zero speed leaves here too, so the division below never sees it. For (3e5, 4e5, 0) the speed
    // is 5e5, the factor 0.2 and the result (6e4, 8e4, 0).
    if (speed <= kMaxSpeed) return velocity;
    DevLog::Error("physics", object.Name() + ": a speed of " + std::to_string(speed) +
                                 " units/s is clamped to " + std::to_string(kMaxSpeed));
    return Vec3(glm::dvec3(velocity) * (kMaxSpeed / speed));
}

Rigidbody::Rigidbody(RigidbodyDef def) : def_(def) {}

Rigidbody::~Rigidbody() {
    // OnDisable clears world_, so a body that has already left is not removed twice.
    if (world_) world_->Bullet().RemoveBody(body_);
}

void Rigidbody::OnEnable() {
    world_ = &GetScene().System<PhysicsWorld>();
    body_ = world_->Bullet().AddBody(*this);
    // A negative index means no record was made; with world_ null, InWorld() is false and the
    // other methods use the stored values.
    if (body_ < 0) world_ = nullptr;
}

void Rigidbody::OnDisable() {
    if (world_) world_->Bullet().RemoveBody(body_);
    world_ = nullptr;
    body_ = -1;
}

void Rigidbody::OnDestroy() {
    // OnDisable may have cleared world_ already, so the world is looked up through the scene,
    // which may have none.
    if (auto* world = GetScene().FindSystem<PhysicsWorld>()) world->Bullet().Forget(GetGameObject());
}

Vec3 Rigidbody::Velocity() const {
    if (btRigidBody* b = Dynamic(world_, body_, def_)) return FromBt(b->getLinearVelocity());
    return storedVelocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!Accept(GetGameObject(), velocity, "velocity")) return;
    // Limited before it is stored, so the stored copy keeps to kMaxSpeed as well.
    velocity = LimitVelocity(GetGameObject(), velocity);
    storedVelocity_ = velocity;
    if (btRigidBody* b = Dynamic(world_, body_, def_)) {
        b->setLinearVelocity(ToBt(velocity));
        // Bullet does not wake a sleeping body when its velocity is set, so it would stay where it
        // is.
        WakeBody(*b);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* b = Dynamic(world_, body_, def_)) return FromBt(b->getAngularVelocity());
    return storedAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    if (!Accept(GetGameObject(), radiansPerSecond, "angular velocity")) return;
    storedAngularVelocity_ = radiansPerSecond;
    if (btRigidBody* b = Dynamic(world_, body_, def_)) {
        b->setAngularVelocity(ToBt(radiansPerSecond));
        WakeBody(*b);
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Accept(GetGameObject(), force, "force")) return;
    btRigidBody* b = Dynamic(world_, body_, def_);
    // Kinematic bodies come here too. An impulse of 10 on a mass of 2 adds 5 units/s; Force and
    // Acceleration need a step to act over and are dropped. The mass floor avoids dividing by
    // zero.
    if (!b) {
        // Not simulated yet: only the instant kinds can be kept, as a velocity.
        if (mode == ForceMode::Impulse) storedVelocity_ += force / std::max(def_.mass, 1e-4f);
        if (mode == ForceMode::VelocityChange) storedVelocity_ += force;
        // The sum is limited, not the push, because several small pushes can add up past the
        // limit.
        storedVelocity_ = LimitVelocity(GetGameObject(), storedVelocity_);
        return;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        // No push may take the body past the speed limit within one step: the step would carry
        // it that far before the limit is applied.
        const float perStep = (mode == ForceMode::Force ? 1.0f / std::max(def_.mass, 1e-4f) : 1.0f) *
                              GetScene().GetTime().fixedDeltaTime;
        // With mass 2 and a step of 0.02 s, perStep is 0.01 for a Force, so at most 1e7 passes;
        // for an Acceleration it is 0.02 and the most is 5e6. The floor keeps the division finite
        // when the step is 0.
        const float most = kMaxSpeed / std::max(perStep, 1e-12f);
        const float size = glm::length(force);
        if (size > most) {
            DevLog::Error("physics", GetGameObject().Name() + ": a force of " + std::to_string(size) +
                                         " is clamped to " + std::to_string(most));
            force *= most / size;
        }
    }
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass when it integrates, so multiplying here cancels
            // that: an acceleration of 3 on mass 2 goes in as a force of 6.
            b->applyCentralForce(ToBt(force * def_.mass));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
            break;
    }
    // These two kinds change the velocity at once, on top of what the body already had, so the
    // total is read back and limited. The other two only act in the next step and were limited
    // above.
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        b->setLinearVelocity(ToBt(LimitVelocity(GetGameObject(), FromBt(b->getLinearVelocity()))));
    WakeBody(*b);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Accept(GetGameObject(), torque, "torque")) return;
    btRigidBody* b = Dynamic(world_, body_, def_);
    if (!b) {
        // Turning an impulse into a spin takes the inertia of a built body, so only a direct
        // velocity change can be kept.
        if (mode == ForceMode::VelocityChange) storedAngularVelocity_ += torque;
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia tensor. Bullet multiplies the
            // torque by the inverse again, which leaves the angular acceleration asked for,
            // whatever the body's shape or mass.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque));
            break;
    }
    WakeBody(*b);
}

namespace {
// Outside the world this does nothing, and the new value just stays in def_.
void Reapply(PhysicsWorld* world, int index) {
    if (!world || index < 0) return;
    if (BodyRec* rec = world->Bullet().Body(index)) world->Bullet().ApplyBodySettings(*rec);
}
}  // namespace

void Rigidbody::SetMass(float mass) {
    def_.mass = mass;
    Reapply(world_, body_);
}

void Rigidbody::SetDrag(float drag) {
    def_.drag = drag;
    Reapply(world_, body_);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    def_.angularDrag = angularDrag;
    Reapply(world_, body_);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    def_.useGravity = useGravity;
    Reapply(world_, body_);
    // Bullet does not integrate a sleeping body, so without this one asleep in the air would not
    // start to fall when gravity is switched on.
    if (btRigidBody* b = Dynamic(world_, body_, def_)) WakeBody(*b);
}

void Rigidbody::SetFriction(float friction) {
    def_.friction = friction;
    Reapply(world_, body_);
}

void Rigidbody::SetRestitution(float restitution) {
    def_.restitution = restitution;
    Reapply(world_, body_);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // A repeated SetKinematic(true) must stop here, or it would wipe velocities stored since the
    // body became kinematic.
    if (kinematic == def_.isKinematic) return;
    if (kinematic) {
        def_.isKinematic = true;
        storedVelocity_ = Vec3(0);
        storedAngularVelocity_ = Vec3(0);
    } else {
        // The stored velocities are left alone, so those set while kinematic are still there when
        // the body is simulated again.
        def_.isKinematic = false;
    }
    if (world_ && body_ >= 0)
        if (BodyRec* rec = world_->Bullet().Body(body_)) world_->Bullet().ApplyKinematic(*rec);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Dynamic(world_, body_, def_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    // Passing this check also means that the record exists, which the dereference below relies on.
    if (!Dynamic(world_, body_, def_)) return;
    // Asleep where code last put it: a move made just before is taken now, or the next step would
    // take it as a teleport and wake the body again.
    world_->Bullet().SyncBodyNow(*world_->Bullet().Body(body_));
    // Fetched anew after the sync instead of keeping a pointer from before it.
    if (btRigidBody* b = Dynamic(world_, body_, def_)) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because Bullet's plain state setter has no effect on a body whose deactivation
        // is disabled.
        b->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Dynamic(world_, body_, def_)) {
        WakeBody(*b);
        // Restarts the count of slow time, so the body does not fall asleep again on time gathered
        // before this call.
        b->setDeactivationTime(0);
    }
}

// Read from the Transform, not from Bullet, so a pose just written by code shows before any sync.
Vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}
Quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

}  // namespace eng
