/*
 * Joins two private worlds, Bullet's and the character controllers', behind one interface. Both
 * are built on the same rules_, so a setting is written there first and the world it concerns is
 * then told. Raycasts go to Bullet alone, while a fixed step runs Bullet first, then finds what
 * touches the controllers, and reports contacts last.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ControllerSystem.h"

namespace eng {

namespace {

// An endless ray is cast this far; the lane is a few dozen units long.
constexpr float kLongRay = 100000.0f;

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Keeps the closest hit, as its Bullet base does, and also which child shape was struck, which the
// caller needs to find the collider.
class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

    // Runs before the ray is tested against the object's shape, so whatever is refused here can't
    // hide something behind it. Objects without a tag and bodies without parts are passed through.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectTag* tag = BulletWorld::TagOf(object);
        if (!tag) return false;
        if (!hitTriggers_ && BulletWorld::IsTrigger(object)) return false;
        if (tag->kind == ObjectTag::Kind::Body && static_cast<const BodyRec*>(tag)->parts.empty())
            return false;
        return (mask_ >> tag->layer) & 1u;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet calls this for a hit nearer than the last one kept, so the final value belongs to
        // the closest. For a compound shape the triangle index carries the child's index; -1 means
        // no part was named.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int child = -1;

private:
    uint32_t mask_;
    bool hitTriggers_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    // Bullet's world comes first because the controller system is handed a reference to it.
    bullet_ = std::make_unique<BulletWorld>(rules_, scene);
    controllers_ = std::make_unique<ControllerSystem>(rules_, *bullet_);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity) {
    rules_.gravity = gravity;
    bullet_->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        DevLog::Error("physics", "SetLayerCollision: layer " + std::to_string(ValidLayer(a) ? b : a) +
                                     " is outside 0-31");
        return;
    }
    // An unchanged pair returns here and spares the refiltering below.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        // Both rows change together to keep the matrix symmetric: for layers 3 and 5, row 3 gets
        // bit 5 and row 5 gets bit 3.
        rules_.layerMatrix[a] |= LayerBit(b);
        rules_.layerMatrix[b] |= LayerBit(a);
    } else {
        rules_.layerMatrix[a] &= ~LayerBit(b);
        rules_.layerMatrix[b] &= ~LayerBit(a);
    }
    bullet_->RefilterAll();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-9f) || !(maxDistance > 0)) return std::nullopt;
    bullet_->Flush();
    const Vec3 dir = direction / len;
    const float reach = std::isfinite(maxDistance) ? maxDistance : kLongRay;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, layerMask, hitTriggers);
    bullet_->World().rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    // The fraction runs along the ray actually cast: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = bullet_->ColliderOf(cb.m_collisionObject, cb.child);
    hit.rigidbody = bullet_->RigidbodyOf(cb.m_collisionObject);
    return hit;
}

void PhysicsWorld::SetControllerSettings(const ControllerSettings& settings) {
    // Settings are taken whole or not at all; one bad value leaves the old ones in force.
    if (!(settings.gridCellSize > 0) || !(settings.skinWidth >= 0) || !(settings.stepLift >= 0) ||
        settings.maxSlides < 1) {
        DevLog::Error("physics",
                      "SetControllerSettings: gridCellSize must be > 0, skinWidth and stepLift >= 0, "
                      "maxSlides >= 1; settings left as they were");
        return;
    }
    rules_.controllers = settings;
    controllers_->SettingsChanged();
}

void PhysicsWorld::SyncTransforms() {
    bullet_->Flush();
    controllers_->Sync();
}

PhysicsStats PhysicsWorld::Stats() const {
    PhysicsStats s;
    s.bodies = bullet_->BodyCount();
    s.staticColliders = bullet_->StandaloneCount();
    s.controllers = controllers_->Count();
    s.contactPairs = bullet_->ContactPairCount();
    s.controllerSweeps = lastStepSweeps_;
    s.objectRecords = static_cast<int>(bullet_->ObjectRecords());
    return s;
}

void PhysicsWorld::OnFixedStep(float dt) {
    // Saved before the reset, so Stats gives the sweeps made between the previous step's reset and
    // this one. Moves made from this step's contact reports count towards the next.
    lastStepSweeps_ = controllers_->SweepsSinceStep();
    controllers_->ResetSweepCount();
    bullet_->Step(dt);
    controllers_->Sync();
    // Touches are gathered before either dispatch, because a report runs game code that may free
    // the objects involved.
    controllers_->DetectBodyContacts();
    bullet_->DispatchContacts();
    controllers_->DispatchBodyContacts();
    // Comes last so that poses written during the reports are taken over before the next move.
    controllers_->RequestSync();
}

}  // namespace eng
