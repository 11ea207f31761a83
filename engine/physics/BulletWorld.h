#pragma once
// Private to engine/physics: the Bullet side of PhysicsWorld. Holds the btDiscreteDynamicsWorld,
// one record per registered collider and rigid body, the layer filter, and the contact-pair
// bookkeeping that turns Bullet's manifolds into "started touching" events. Game code never sees
// this header; Bullet types stop here.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/HookCaller.h"
#include "engine/physics/PhysicsRules.h"

namespace eng {

class Collider;
class GameObject;
class Scene;
class Rigidbody;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Wakes a body up, also one Bullet has dropped from the simulation (after a bounding-box overflow
// plain activation leaves it frozen where it was).
inline void WakeBody(btRigidBody& body) {
    if (body.getActivationState() == DISABLE_SIMULATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
}

// Bullet's tree broadphase, counting every call that can change its trees (a proxy made, freed
// or moved, the step's pair pass, which also rebalances them): while the count stays the same, a
// query gives the same objects in the same order as the last one.
class CountingBroadphase final : public btDbvtBroadphase {
public:
    uint64_t Changes() const { return changes_; }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override {
        ++changes_;
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    }
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        ++changes_;
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
    }
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override {
        ++changes_;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    }
    void calculateOverlappingPairs(btDispatcher* dispatcher) override {
        ++changes_;
        btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    }
    void resetPool(btDispatcher* dispatcher) override {
        ++changes_;
        btDbvtBroadphase::resetPool(dispatcher);
    }

private:
    uint64_t changes_ = 0;
};

// What a Bullet collision object stands for; its user pointer points at one of these.
struct ObjectTag {
    enum class Kind { Collider, Body } kind = Kind::Collider;
    // Unique per record, so pairs never mix up reused memory; kept when the Bullet object is rebuilt
    // (a rescale), so a pair that keeps touching is not reported again.
    uint32_t serial = 0;
    int layer = 0;
    GameObject* gameObject = nullptr;
    float deactivationTime = 0;  // bodies only
    // Bodies only: steps in a row this body has begun asleep, up to 2. From the second, its
    // predicted pose and its bounds are what the step before left them, and the step skips it.
    int stepsAsleep = 0;
};

struct ColliderRec : ObjectTag {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // only while it stands alone (static or trigger)
    int body = -1;                              // the body record it is part of, or -1
    Vec3 builtScale{0, 0, 0};
    Vec3 offset{0, 0, 0};  // centre, scaled, in the object's rotated frame
    uint64_t version = ~0ull;
    bool movedThisStep = false;
    bool movable = false;  // code has moved it at least once
};

struct BodyRec : ObjectTag {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape when not one collider's
    std::vector<int> parts;                      // collider records in child order
    Vec3 offset{0, 0, 0};                        // single part: its scaled centre
    uint64_t version = ~0ull;
    bool wasActive = false;         // awake after the step before
    Vec3 preStepVelocity{0, 0, 0};  // for the impact speed of new contacts
};

// Registered physics pieces of one scene object.
struct ObjectRec {
    std::vector<int> colliders;
    int body = -1;
    bool dirty = false;
};

class BulletWorld {
public:
    BulletWorld(const PhysicsRules& rules, Scene& scene);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    int AddCollider(Collider& collider);
    void RemoveCollider(int rec);
    // A collider or body of `object` goes for good: its record goes too once it has neither, so
    // that objects made and destroyed level after level (the obstacles) leave none behind. One only
    // switched off keeps its record, so that coming back on (a die from its pool) does not allocate.
    void Forget(GameObject& object);
    // The shape changed (`newContacts` false: the same collider, only resized) or the collider
    // became or stopped being a trigger (`newContacts` true: its touches are reported anew).
    void ColliderChanged(int rec, bool newContacts);
    int AddBody(Rigidbody& rigidbody);
    void RemoveBody(int rec);

    // Builds pending registrations and takes over transforms written by code.
    void Flush();
    // Only builds pending registrations (cheap when there are none).
    void FlushRegistrations();
    // Pending registrations, kinematic bodies, and colliders code has moved before: what a unit's
    // move must see even when code moved it earlier in the same step.
    void FlushMoving();
    // Takes over a move code made to this body's object now rather than at the next step.
    void SyncBodyNow(BodyRec& rec) { SyncBody(rec); }
    void Step(float dt);
    // OnCollisionEnter/OnTriggerEnter for Bullet pairs that started touching in the last step.
    void DispatchContacts();

    void SetGravity(Vec3 g);
    // Re-filters every pair after a layer matrix change.
    void RefilterAll();

    btDiscreteDynamicsWorld& World() { return *world_; }
    CountingBroadphase& Broadphase() { return *broadphase_; }
    BodyRec* Body(int rec) { return rec >= 0 ? bodies_[static_cast<size_t>(rec)].get() : nullptr; }
    btRigidBody* BtBody(int rec);
    // The collider a Bullet object (and compound child, or -1) stands for.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    Rigidbody* RigidbodyOf(const btCollisionObject* object) const;
    static const ObjectTag* TagOf(const btCollisionObject* object) {
        return static_cast<const ObjectTag*>(object->getUserPointer());
    }
    static bool IsTrigger(const btCollisionObject* object) {
        return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }

    // Bullet objects a unit may come to touch without walking into them: awake or kinematic
    // bodies, triggers, and static colliders code moved in this step. Filled by Step.
    const std::vector<const btCollisionObject*>& Movers() const { return movers_; }

    int BodyCount() const;
    int StandaloneCount() const;
    // Objects the world keeps a record for (their colliders and body), switched on or off.
    size_t ObjectRecords() const { return objects_.size(); }
    int ContactPairCount() const;

    void ApplyBodySettings(BodyRec& rec);  // mass, damping, friction, gravity, ccd, sleep
    void ApplyKinematic(BodyRec& rec);     // switches the built body to the component's mode
    // Builds pending registrations of this body's object now (so a call on it acts at once).
    void EnsureBuilt(BodyRec& rec);
    void WakeBodiesNear(const btCollisionObject& moved);

private:
    struct Pair {
        uint64_t key = 0;
        const btCollisionObject* a = nullptr;  // the lower serial
        const btCollisionObject* b = nullptr;
        int childA = -1, childB = -1;
        Vec3 point{0, 0, 0};
        Vec3 normalOnB{0, 1, 0};  // from b towards a
        // Resolved for new pairs before any report, so a report that switches a body off (and
        // frees its Bullet object) cannot leave a later report reading freed memory.
        Collider* colliderA = nullptr;
        Collider* colliderB = nullptr;
        Rigidbody* bodyA = nullptr;
        Rigidbody* bodyB = nullptr;
        Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
        bool trigger = false;
    };

    void Rebuild(GameObject& object, ObjectRec& rec);
    void BuildShape(ColliderRec& rec);
    void PlaceStandalone(ColliderRec& rec);
    void SyncStandalone(int index);
    void DropStandalone(ColliderRec& rec);
    void BuildBody(BodyRec& rec, ObjectRec& objectRec);
    void DropBody(BodyRec& rec, bool markDirty = true);
    void SyncBody(BodyRec& rec);
    void ListKinematicBodies();
    void WriteBack();
    // Velocities Bullet cannot carry are clamped before the step; a body Bullet dropped anyway is
    // stopped and taken back.
    void LimitSpeeds();
    void RecoverDropped();
    void CollectPairs();
    void MarkDirty(GameObject& object);
    void DispatchPair(const Pair& pair);

    const PhysicsRules& rules_;
    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<CountingBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderRec>> colliders_;  // null = free slot
    std::vector<int> freeColliders_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::vector<int> freeBodies_;
    // Records of colliders and bodies switched off, cleared and kept for the next ones switched on:
    // a pooled object shown again (a die back in the hand) registers without allocating.
    std::vector<std::unique_ptr<ColliderRec>> spareColliders_;
    std::vector<std::unique_ptr<BodyRec>> spareBodies_;
    // An object's entry stays, empty, once its last piece goes (its list keeps its room for the
    // next time the object, or another at its address, registers).
    std::unordered_map<GameObject*, ObjectRec> objects_;
    std::vector<GameObject*> dirty_;
    std::vector<GameObject*> rebuilding_;
    std::vector<int> liveColliders_;  // compact list of used collider records, rebuilt on change
    std::vector<int> liveBodies_;
    // The live body records whose rigidbody is kinematic: code moves them, and a unit's move looks
    // at them before it sweeps. Rebuilt with the live lists and when a body turns kinematic or back.
    std::vector<int> kinematicBodies_;
    std::vector<int> movable_;  // collider records that code has moved
    bool liveDirty_ = false;
    uint32_t nextSerial_ = 1;

    static constexpr size_t kPairsReserved = 128;
    std::vector<Pair> pairs_;     // touching now, sorted by key
    std::vector<Pair> oldPairs_;  // touching after the step before
    std::vector<Pair> entered_;   // new this step
    std::vector<const btCollisionObject*> movers_;
    HookCaller hooks_;
};

}  // namespace eng
