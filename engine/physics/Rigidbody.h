#pragma once
// A rigid body: makes the colliders on its own object (not its children) move under the
// simulation. Made from a RigidbodyDef; every value can be changed later. Units: mass in kg,
// velocity in units per second, angular velocity in radians per second about world axes.
//
// Contract:
//  - Dynamic bodies are simulated in fixed steps of 0.02 s; after each step their pose is written
//    to the object's Transform. A pose written by code (a teleport) is taken over at once.
//  - Kinematic bodies follow their Transform and push dynamic bodies; they ignore gravity.
//  - While kinematic, SetVelocity/SetAngularVelocity only store the values; when the body leaves
//    kinematic mode it starts the next step with exactly the stored velocities, whichever order
//    the calls came in. Becoming kinematic clears them.
//  - `drag`/`angularDrag` slow the body each step by v /= (1 + drag * dt).
//  - Speeds are limited to kMaxSpeed: a faster velocity (set, or from an impulse or a force) is
//    clamped along its direction, and a velocity, force or torque that is not finite is ignored,
//    each with a dev-log line.
//  - A body sleeps when its speeds stay below the sleeping thresholds for `deactivationTime`
//    seconds; a touch, a velocity, a force or a teleport wakes it.
// Registers with the scene's PhysicsWorld when enabled and leaves it when disabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class PhysicsWorld;

struct RigidbodyDef {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float friction = 0.6f;
    float rollingFriction = 0.0f;
    float spinningFriction = 0.0f;
    float restitution = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    float ccdMotionThreshold = 0.0f;  // 0: no continuous collision detection
    float ccdSweptSphereRadius = 0.0f;
    float linearSleepingThreshold = 0.05f;   // units per second
    float angularSleepingThreshold = 0.05f;  // radians per second
    float deactivationTime = 0.5f;           // seconds below both thresholds before sleeping
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
public:
    // The fastest a body may move, in units per second (far beyond any throw). Bullet drops a body
    // whose swept box grows past its range from the simulation, so faster velocities are clamped.
    static constexpr float kMaxSpeed = 1e5f;

    explicit Rigidbody(RigidbodyDef def = {});
    ~Rigidbody() override;

    const RigidbodyDef& Def() const { return def_; }

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    float Mass() const { return def_.mass; }
    void SetMass(float mass);
    float Drag() const { return def_.drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return def_.angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return def_.useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return def_.isKinematic; }
    void SetKinematic(bool kinematic);
    void SetFriction(float friction);
    void SetRestitution(float restitution);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // World pose of the body (the object's pose, synchronised with code writes).
    Vec3 Position() const;
    Quat Rotation() const;

    // True while registered with the world (enabled on an active object).
    bool InWorld() const { return world_ != nullptr; }

    bool WantsFrameCalls() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class BulletWorld;
    // `velocity` shortened to kMaxSpeed (with a dev-log line naming `object`) when faster.
    static Vec3 LimitVelocity(const GameObject& object, Vec3 velocity);
    RigidbodyDef def_;
    // Velocities kept while the body is kinematic or not yet in the world.
    Vec3 storedVelocity_{0, 0, 0};
    Vec3 storedAngularVelocity_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
    int body_ = -1;  // the world's private record of this body
};

}  // namespace eng
