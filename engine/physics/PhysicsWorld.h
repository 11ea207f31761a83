#pragma once
// The scene's physics: a Bullet rigid-body world for dice, coins, static and moving geometry, plus
// our own table of character controllers (walking units) beside it. Made on first use with
// scene.System<PhysicsWorld>(); colliders, bodies and controllers register themselves.
//
// Contract:
//  - One simulation step per fixed step (0.02 s), after every component's FixedUpdate; then
//    contact callbacks: OnCollisionEnter / OnTriggerEnter once on both sides for each pair that
//    started touching in this step (new pairs only; a pair must part before it reports again).
//  - Gravity (0, -9.81, 0) unless set; it applies to bodies and controllers alike.
//  - Layers 0-31 with a symmetric collision matrix, all pairs on by default. Layers that do not
//    collide make no contacts, no controller hits, and are skipped by ray casts only through the
//    caller's layer mask (rays are not bound by the matrix).
//  - Transforms written by code are seen at once: every query and every step first takes over
//    poses that changed since physics last wrote them.
//  - Ray casts hit colliders in the Bullet world (not character controllers).
// Nothing here allocates per step once its tables have grown.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/PhysicsRules.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Scene;
class Collider;
class Rigidbody;
class CharacterController;
class BulletWorld;
class ControllerSystem;

struct PhysicsStats {
    int bodies = 0;           // rigid bodies in the Bullet world
    int staticColliders = 0;  // static or trigger collision objects in the Bullet world
    int controllers = 0;
    int contactPairs = 0;      // touching Bullet pairs after the last step
    int controllerSweeps = 0;  // Bullet sweeps made by controllers since the last step
    int objectRecords = 0;     // objects with colliders or a body, switched on or off
};

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& GetScene() const { return scene_; }

    Vec3 Gravity() const { return rules_.gravity; }
    void SetGravity(Vec3 gravity);

    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return rules_.LayersCollide(a, b); }

    // The first collider hit by a ray from `origin` along `direction` (any length but zero) within
    // `maxDistance`, among objects whose layer is in `layerMask`; triggers are hit when `hitTriggers`.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    const ControllerSettings& GetControllerSettings() const { return rules_.controllers; }
    void SetControllerSettings(const ControllerSettings& settings);

    // Takes over every pose written by code and pending (re)registrations. Queries and steps do it
    // themselves; callers need it only to look at the private world directly.
    void SyncTransforms();

    PhysicsStats Stats() const;

    void OnFixedStep(float dt) override;

    // The private worlds, for the physics implementation files only.
    BulletWorld& Bullet() { return *bullet_; }
    ControllerSystem& Controllers() { return *controllers_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    Scene& scene_;
    PhysicsRules rules_;
    int lastStepSweeps_ = 0;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<ControllerSystem> controllers_;
};

}  // namespace eng
