/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world, steps it, and brings poses
 * and new contacts back. Registration only fills records and marks the object dirty; a flush later
 * builds shapes, bodies and standalone objects, and copies moved transforms in by comparing
 * version numbers. Step flushes, simulates, writes poses back and collects the pairs that began to
 * touch, which DispatchContacts then reports to components. Colliders that are not part of a body
 * live in Bullet as static objects. Records are named by slot index, and Bullet objects point back
 * to them through their user pointer.
 */
#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Contacts closer than this count as touching (the usual contact offset of game physics).
constexpr float kTouchDistance = 0.01f;

// Bullet multiplies the friction and restitution of the two sides; static geometry carries 1 so
// that a body's own values are what it gets against the ground and the walls.
constexpr float kStaticFriction = 1.0f;
constexpr float kStaticRestitution = 1.0f;

// Drag as "v /= 1 + drag * dt per step" expressed as Bullet's damping "v *= (1 - d)^dt".
float DragToDamping(float drag, float dt) {
    // Without drag, or with a negative one, the speed is left alone.
    if (drag <= 0) return 0;
    // With drag 1 and dt 0.02 this is 1 - 1.02^-50, about 0.63. Bullet then scales the speed by
    // 0.37^0.02, about 0.98, which is the wanted 1 / 1.02 per step.
    const float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

// Decides which pairs the broadphase may keep: first Bullet's own groups and masks, then the
// game's layer rules. Bullet asks when a pair is about to be made, so a change of layer or rules
// reaches existing pairs only when the object is taken out and added again, as Flush and
// RefilterAll do.
class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsRules& rules) : rules_(rules) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must accept each other. Standalone colliders are in the static group and mask
        // that group out, so two of them never pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const ObjectTag* ta = BulletWorld::TagOf(a);
        const ObjectTag* tb = BulletWorld::TagOf(b);
        // An object without a tag has no layer to ask about, so the masks alone decide.
        if (!ta || !tb) return true;
        if (ta->gameObject == tb->gameObject) return false;  // an object never meets itself
        return rules_.LayersCollide(ta->layer, tb->layer);
    }

private:
    // Held by reference, so the rules must outlive the filter and their later changes are seen
    // here.
    const PhysicsRules& rules_;
};

// The stock world, except that each body sleeps after its own deactivation time (Bullet's is one
// process-wide value), and that a body asleep since the step before is skipped where the stock
// world works on every body: its motion is not predicted and its bounds are not recomputed. A
// sleeping body has no speed, so both would come out as the step before left them; a pool of
// parked bodies then costs nearly nothing. A body moved by code is woken and its bounds updated
// where it is moved (SyncBody), so nothing here misses a move.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // True for a body whose prediction and bounds can be left as they are. The activity test is
    // needed beside the count: a body made kinematic while asleep keeps its old count, because the
    // loop that resets it skips kinematic bodies.
    static bool Settled(const btCollisionObject* object) {
        const ObjectTag* tag = BulletWorld::TagOf(object);
        return tag && tag->kind == ObjectTag::Kind::Body && tag->stepsAsleep >= 2 && !object->isActive();
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            // The count lives in the body's tag, which TagOf hands out as const.
            if (auto* tag = const_cast<ObjectTag*>(BulletWorld::TagOf(body))) {
                // The first sleeping step still runs as before: it settles the prediction and the
                // bounds from the pose the body fell asleep in.
                tag->stepsAsleep = body->isActive() ? 0 : std::min(tag->stepsAsleep + 1, 2);
                // Asleep for a second step or longer: damping and prediction would change nothing.
                if (tag->stepsAsleep >= 2) continue;
            }
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!Settled(object)) {
                updateSingleAabb(object);
                continue;
            }
            // The broadphase still hears of the body each step, with the bounds it has: it orders
            // its tree by what it heard last, and the pairs it finds must come in the same order.
            btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            const btVector3 mn = proxy->m_aabbMin, mx = proxy->m_aabbMax;
            m_broadphasePairCache->setAabb(proxy, mn, mx, m_dispatcher1);
        }
    }

    // Runs the sleep states once per step. An awake body that has been slow for longer than its
    // limit only asks for sleep here; Bullet's island pass puts it to sleep once the bodies it
    // touches ask too, so a body resting on a moving one stays awake.
    void updateActivationState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body) continue;
            body->updateDeactivation(timeStep);
            const int state = body->getActivationState();
            const ObjectTag* tag = BulletWorld::TagOf(body);
            // A body without a tag gets Bullet's usual two seconds.
            const float limit = tag ? tag->deactivationTime : 2.0f;
            // With a limit of 0.5, a body whose slow time has reached 0.6 qualifies. One that
            // already asked or sleeps stays so until something activates it or its state is set
            // back.
            const bool wantsSleep =
                state != DISABLE_DEACTIVATION && (state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION ||
                                                  body->getDeactivationTime() > limit);
            if (wantsSleep) {
                if (body->isStaticOrKinematicObject()) {
                    body->setActivationState(ISLAND_SLEEPING);
                } else {
                    if (body->getActivationState() == ACTIVE_TAG)
                        body->setActivationState(WANTS_DEACTIVATION);
                    if (body->getActivationState() == ISLAND_SLEEPING) {
                        // A sleeping body must hold no speed, since its later steps skip the
                        // prediction that would use it.
                        body->setAngularVelocity(btVector3(0, 0, 0));
                        body->setLinearVelocity(btVector3(0, 0, 0));
                    }
                }
            } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
                body->setActivationState(ACTIVE_TAG);
            }
        }
    }
};

// Where Bullet's object sits for a given game object. The offset is already scaled and is turned
// with the object: an offset of (1, 0, 0) on an object turned 90 degrees about Y lands at (0, 0,
// -1) from its position. WriteBack undoes this sum.
btTransform PoseOf(const GameObject& object, Vec3 offset) {
    const Transform& t = object.GetTransform();
    const Quat r = t.Rotation();
    return btTransform(ToBt(r), ToBt(t.Position() + r * offset));
}

// A mirrored object has a negative scale, and shape sizes need the plain magnitude.
Vec3 AbsScale(const GameObject& object) {
    return glm::abs(object.GetTransform().LossyScale());
}
// The speed a body came in with (contacts are reported after the solver has stopped it).
Vec3 ImpactVelocity(const btCollisionObject* object) {
    // Standalone colliders count as standing still, even one that code has just moved.
    const ObjectTag* tag = BulletWorld::TagOf(object);
    if (!tag || tag->kind != ObjectTag::Kind::Body) return Vec3(0);
    const auto* rec = static_cast<const BodyRec*>(tag);
    // A dynamic body uses the speed saved by Step before simulating. A kinematic one uses the
    // speed Bullet derived from how far it was moved.
    return rec->body && !rec->body->isKinematicObject() ? rec->preStepVelocity
                                                        : FromBt(rec->body->getLinearVelocity());
}

}  // namespace

// Wires the Bullet parts together; the world and pair cache keep plain pointers to them, so these
// members must live as long as the world does.
BulletWorld::BulletWorld(const PhysicsRules& rules, Scene& scene) : rules_(rules), scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<CountingBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<LayerFilter>(rules_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(rules_.gravity));
    // Room for the touching pairs of a busy lane (dice, coins, moving obstacles), so a step that
    // touches more than any before it does not grow them in play.
    for (auto* pairs : {&pairs_, &oldPairs_, &entered_}) pairs->reserve(kPairsReserved);
}

// Everything leaves the world before the records free the Bullet objects, because the world and
// its pair cache still point at them.
BulletWorld::~BulletWorld() {
    for (auto& b : bodies_)
        if (b && b->body) world_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c && c->object) world_->removeCollisionObject(c->object.get());
}

// --- registration -------------------------------------------------------------------------------

void BulletWorld::MarkDirty(GameObject& object) {
    // Creates the object's record on first use. The flag keeps an object from being listed twice,
    // however many changes arrive before the next flush.
    ObjectRec& rec = objects_[&object];
    if (!rec.dirty) {
        rec.dirty = true;
        dirty_.push_back(&object);
    }
}

// Registers a collider and returns its slot, which stays its handle until RemoveCollider. Nothing
// is built yet: the object is only marked dirty. Free slots and spare records are kept on separate
// lists, so coming and going reuses both without new allocations once enough exist.
int BulletWorld::AddCollider(Collider& collider) {
    int index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
    }
    std::unique_ptr<ColliderRec> rec;
    if (!spareColliders_.empty()) {
        rec = std::move(spareColliders_.back());
        spareColliders_.pop_back();
    } else {
        rec = std::make_unique<ColliderRec>();
    }
    rec->kind = ObjectTag::Kind::Collider;
    rec->collider = &collider;
    rec->gameObject = &collider.GetGameObject();
    rec->layer = rec->gameObject->Layer();
    // A fresh serial for each registration, so a reused slot is not taken for the collider that
    // had it before and its first touch is reported.
    rec->serial = nextSerial_++;
    colliders_[static_cast<size_t>(index)] = std::move(rec);
    objects_[&collider.GetGameObject()].colliders.push_back(index);
    MarkDirty(collider.GetGameObject());
    // The dense lists of live slots are remade at the next flush.
    liveDirty_ = true;
    return index;
}

// Takes a collider out in the order its pointers require: the standalone object first, then the
// body that may use its shape, and only then the record with the shape.
void BulletWorld::RemoveCollider(int index) {
    ColliderRec& rec = *colliders_[static_cast<size_t>(index)];
    GameObject& object = *rec.gameObject;
    DropStandalone(rec);
    if (rec.movable) std::erase(movable_, index);
    ObjectRec& orec = objects_[&object];
    std::erase(orec.colliders, index);
    if (rec.body >= 0) {
        BodyRec& body = *bodies_[static_cast<size_t>(rec.body)];
        // Taken out of the parts too, since ColliderOf looks up slots through that list.
        std::erase(body.parts, index);
        // The body must not keep using the shape that goes away with this record.
        DropBody(body);
    }
    std::unique_ptr<ColliderRec> spare = std::move(colliders_[static_cast<size_t>(index)]);
    *spare = ColliderRec{};  // lets go of its Bullet shape and object now
    spareColliders_.push_back(std::move(spare));
    freeColliders_.push_back(index);
    liveDirty_ = true;
    // With nothing left registered there is nothing to rebuild, so the mark that DropBody may have
    // set is undone. The empty record stays in the map until Forget.
    if (orec.colliders.empty() && orec.body < 0) {
        if (orec.dirty) std::erase(dirty_, &object);
        orec.dirty = false;
    } else {
        MarkDirty(object);
    }
}

// Drops the record of an object that has neither colliders nor a body left, and does nothing
// otherwise. The dirty list holds plain pointers, so the object must leave it as well.
void BulletWorld::Forget(GameObject& object) {
    auto it = objects_.find(&object);
    if (it == objects_.end() || !it->second.colliders.empty() || it->second.body >= 0) return;
    if (it->second.dirty) std::erase(dirty_, &object);
    objects_.erase(it);
}

void BulletWorld::ColliderChanged(int index, bool newContacts) {
    ColliderRec& rec = *colliders_[static_cast<size_t>(index)];
    // A new serial changes the keys of the collider's pairs, so a contact that goes on is reported
    // as entered again.
    if (newContacts) rec.serial = nextSerial_++;
    rec.builtScale = Vec3(0);  // forces a new shape
    // The body and the standalone object must go before the shape is reset below, as both may
    // point at it.
    if (rec.body >= 0) DropBody(*bodies_[static_cast<size_t>(rec.body)]);
    DropStandalone(rec);
    rec.shape.reset();
    MarkDirty(*rec.gameObject);
}

// Registers a rigidbody and returns its slot, or -1 when the object has one already; RemoveBody
// accepts that -1. The Bullet body is made at the next flush, or earlier by EnsureBuilt.
int BulletWorld::AddBody(Rigidbody& rigidbody) {
    GameObject& object = rigidbody.GetGameObject();
    ObjectRec& orec = objects_[&object];
    if (orec.body >= 0) {
        DevLog::Error("physics", object.Name() + ": a second Rigidbody on one object is ignored");
        return -1;
    }
    int index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    std::unique_ptr<BodyRec> rec;
    if (!spareBodies_.empty()) {
        rec = std::move(spareBodies_.back());
        spareBodies_.pop_back();
    } else {
        rec = std::make_unique<BodyRec>();
    }
    rec->kind = ObjectTag::Kind::Body;
    rec->rigidbody = &rigidbody;
    rec->gameObject = &object;
    rec->layer = object.Layer();
    rec->serial = nextSerial_++;
    bodies_[static_cast<size_t>(index)] = std::move(rec);
    orec.body = index;
    MarkDirty(object);
    liveDirty_ = true;
    return index;
}

void BulletWorld::RemoveBody(int index) {
    if (index < 0) return;
    BodyRec& rec = *bodies_[static_cast<size_t>(index)];
    GameObject& object = *rec.gameObject;
    // Also saves the current speed in the Rigidbody, so this must run while the record still
    // points at it.
    DropBody(rec);
    // Colliders with -1 here are made standalone by the next Rebuild.
    for (int part : rec.parts) colliders_[static_cast<size_t>(part)]->body = -1;
    std::unique_ptr<BodyRec> spare = std::move(bodies_[static_cast<size_t>(index)]);
    // The emptied list is carried over the reset below, so a reused record keeps its capacity and
    // need not allocate again.
    std::vector<int> parts = std::move(spare->parts);
    parts.clear();
    *spare = BodyRec{};  // lets go of its Bullet body and shape now
    spare->parts = std::move(parts);
    spareBodies_.push_back(std::move(spare));
    freeBodies_.push_back(index);
    liveDirty_ = true;
    ObjectRec& orec = objects_[&object];
    orec.body = -1;
    if (orec.colliders.empty()) {
        // DropBody marked the object, but without colliders nothing remains to build.
        if (orec.dirty) std::erase(dirty_, &object);
        orec.dirty = false;
    } else {
        MarkDirty(object);  // its colliders become static geometry
    }
}

// --- building -------------------------------------------------------------------------------------

void BulletWorld::BuildShape(ColliderRec& rec) {
    // Makes the Bullet shape with the object's scale worked into its dimensions. The scale used is
    // remembered, and the sync methods compare it with the current one to learn that a new shape
    // is needed.
    const ColliderGeometry& g = rec.collider->Geometry();
    const Vec3 s = AbsScale(*rec.gameObject);
    rec.builtScale = s;
    // The offset takes the signed scale while sizes take the magnitude: centre (1, 0, 0) under
    // scale (-2, 1, 1) moves to (-2, 0, 0), and the box is twice as wide.
    rec.offset = g.center * rec.gameObject->GetTransform().LossyScale();
    switch (g.kind) {
        case ColliderKind::Box: {
            // A flat or zero-sized box still gets a little thickness on each axis.
            const Vec3 half = glm::max(g.size * s * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin is capped for small boxes: half extents of 0.5 give 0.04, while half
            // extents of 0.05 give 0.01, so it cannot eat up the box.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            // Setting the margin after construction keeps the outer size exact.
            box->setImplicitShapeDimensions(ToBt(half) -
                                            btVector3(box->getMargin(), box->getMargin(), box->getMargin()));
            rec.shape = std::move(box);
            break;
        }
        case ColliderKind::Sphere:
            // A sphere cannot be stretched, so the largest axis counts: radius 0.5 under scale (1,
            // 2, 1) becomes 1.
            rec.shape =
                std::make_unique<btSphereShape>(std::max(1e-4f, g.radius * std::max({s.x, s.y, s.z})));
            break;
        case ColliderKind::Capsule: {
            const int axis = std::clamp(g.direction, 0, 2);
            // The two axes across the capsule; for direction 1 (Y) these are Z and X. The larger
            // one scales the radius.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(1e-4f, g.radius * across);
            // The height includes both round ends, but Bullet wants the straight part alone:
            // height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a
            // sphere.
            const float cylinder = std::max(0.0f, g.height * s[axis] - 2 * r);
            if (axis == 0)
                rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        case ColliderKind::Plane:
            // The half space below the local XZ plane. Scale does not change it; position,
            // rotation and offset come from the object's pose.
            rec.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            break;
        case ColliderKind::Controller:
            break;  // never here: controllers live in ControllerSystem
    }
}

// Puts a collider that no body owns into the world as a static object. It needs rec.shape to be
// built already.
void BulletWorld::PlaceStandalone(ColliderRec& rec) {
    if (!rec.object) {
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setCollisionShape(rec.shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // A trigger still produces contact points for CollectPairs, but pushes nothing.
        if (rec.collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rec.object->setCollisionFlags(flags);
        rec.object->setFriction(kStaticFriction);
        rec.object->setRestitution(kStaticRestitution);
        // Stored as an ObjectTag pointer because a void pointer must be read back as the type it
        // was made from; the tag's kind then tells which record it is.
        rec.object->setUserPointer(static_cast<ObjectTag*>(&rec));
        rec.layer = rec.gameObject->Layer();
        rec.object->setWorldTransform(PoseOf(*rec.gameObject, rec.offset));
        world_->addCollisionObject(rec.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    rec.version = rec.gameObject->GetTransform().Version();
}

void BulletWorld::DropStandalone(ColliderRec& rec) {
    if (!rec.object) return;
    // The world holds a plain pointer, so the object leaves it before being freed. The shape is
    // kept for reuse.
    world_->removeCollisionObject(rec.object.get());
    rec.object.reset();
}

// Frees the Bullet body but keeps the registration. A caller that is about to rebuild the object
// passes false for markDirty, so that the object is not queued again.
void BulletWorld::DropBody(BodyRec& rec, bool markDirty) {
    if (!rec.body) return;
    Rigidbody& rb = *rec.rigidbody;
    if (!rb.IsKinematic()) {
        // Saved so that BuildBody can hand the speed to the new body and a rebuild does not stop a
        // moving object. For a kinematic body the stored values are left as they are.
        rb.storedVelocity_ = FromBt(rec.body->getLinearVelocity());
        rb.storedAngularVelocity_ = FromBt(rec.body->getAngularVelocity());
    }
    world_->removeRigidBody(rec.body.get());
    rec.body.reset();
    rec.ownShape.reset();
    if (markDirty) MarkDirty(*rec.gameObject);
}

// Makes the Bullet body from the object's solid colliders, whose shapes must be built by then. The
// order of rec.parts matters: it is also the order of the children in a compound shape, and
// ColliderOf turns Bullet's child index back into a collider with it.
void BulletWorld::BuildBody(BodyRec& rec, ObjectRec& orec) {
    Rigidbody& rb = *rec.rigidbody;
    rec.parts.clear();
    for (int c : orec.colliders) {
        ColliderRec& cr = *colliders_[static_cast<size_t>(c)];
        // Triggers stay standalone and follow the object through SyncStandalone.
        if (cr.collider->IsTrigger()) continue;
        if (cr.collider->Kind() == ColliderKind::Plane) {
            DevLog::Error("physics",
                          rec.gameObject->Name() + ": a PlaneCollider is static; left out of the Rigidbody");
            continue;
        }
        rec.parts.push_back(c);
    }
    btCollisionShape* shape = nullptr;
    rec.offset = Vec3(0);
    // A single collider lends its own shape and the body is centred on it, so rec.offset is the
    // way from the object to the body.
    if (rec.parts.size() == 1) {
        ColliderRec& cr = *colliders_[static_cast<size_t>(rec.parts[0])];
        shape = cr.shape.get();
        rec.offset = cr.offset;
    } else if (rec.parts.size() > 1) {
        // Several colliders hang at their offsets in one shape centred on the object's position,
        // which leaves rec.offset at zero.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(rec.parts.size()));
        for (int c : rec.parts) {
            ColliderRec& cr = *colliders_[static_cast<size_t>(c)];
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(cr.offset)),
                                    cr.shape.get());
        }
        shape = compound.get();
        rec.ownShape = std::move(compound);
    } else {
        // A body without colliders still falls; it simply meets nothing.
        rec.ownShape = std::make_unique<btEmptyShape>();
        shape = rec.ownShape.get();
    }
    for (int c : orec.colliders) {
        ColliderRec& cr = *colliders_[static_cast<size_t>(c)];
        cr.body = std::find(rec.parts.begin(), rec.parts.end(), c) != rec.parts.end() ? orec.body : -1;
    }

    const bool kinematic = rb.IsKinematic();
    // Bullet takes mass 0 as immovable, so a dynamic body gets a small least mass instead.
    const float mass = kinematic ? 0.0f : std::max(rb.Mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // An empty shape has no inertia to compute, so one is made up: mass 2 gives 0.2 about each
        // axis.
        if (rec.parts.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    // No motion state is given: poses go in through SyncBody and come out through WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = PoseOf(*rec.gameObject, rec.offset);
    rec.body = std::make_unique<btRigidBody>(info);
    rec.body->setUserPointer(static_cast<ObjectTag*>(&rec));
    if (rec.parts.empty())
        rec.body->setCollisionFlags(rec.body->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) {
        // Mass 0 made Bullet flag the body as static; kinematic replaces that flag, so Bullet
        // derives a speed from its moves.
        rec.body->setCollisionFlags((rec.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        rec.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    rec.layer = rec.gameObject->Layer();
    world_->addRigidBody(rec.body.get());
    // Comes after addRigidBody, which gives a dynamic body the world's gravity; a body without
    // gravity would otherwise fall.
    ApplyBodySettings(rec);
    if (!kinematic) {
        rec.body->setLinearVelocity(ToBt(rb.storedVelocity_));
        rec.body->setAngularVelocity(ToBt(rb.storedAngularVelocity_));
    }
    rec.version = rec.gameObject->GetTransform().Version();
    // Makes the next WriteBack copy the pose at least once.
    rec.wasActive = true;
}

// Brings all of an object's Bullet side up to date in a fixed order: missing shapes, then the body
// that borrows them, then standalone objects for the colliders the body did not take.
void BulletWorld::Rebuild(GameObject& object, ObjectRec& orec) {
    orec.dirty = false;
    for (int c : orec.colliders) {
        ColliderRec& cr = *colliders_[static_cast<size_t>(c)];
        if (!cr.shape) BuildShape(cr);
    }
    if (orec.body >= 0) {
        BodyRec& body = *bodies_[static_cast<size_t>(orec.body)];
        // The body is remade even when only a collider changed, since its shape and its list of
        // parts depend on them all.
        DropBody(body, false);
        BuildBody(body, orec);
    }
    for (int c : orec.colliders) {
        ColliderRec& cr = *colliders_[static_cast<size_t>(c)];
        // A collider is either part of the body or standalone, never both, or it would be in the
        // world twice.
        if (cr.body >= 0 && orec.body >= 0)
            DropStandalone(cr);
        else {
            cr.body = -1;
            PlaceStandalone(cr);
        }
    }
    for (int c : orec.colliders) colliders_[static_cast<size_t>(c)]->layer = object.Layer();
}

// Builds one waiting object at once, for callers that need its Bullet body before the next flush.
void BulletWorld::EnsureBuilt(BodyRec& rec) {
    auto it = objects_.find(rec.gameObject);
    if (it != objects_.end() && it->second.dirty) {
        std::erase(dirty_, rec.gameObject);
        Rebuild(*rec.gameObject, it->second);
    }
}

// Copies the Rigidbody's settings onto the Bullet body. It is called again after each time the
// body is added to the world, and for all live bodies when gravity changes.
void BulletWorld::ApplyBodySettings(BodyRec& rec) {
    if (!rec.body) return;
    const RigidbodyDef& d = rec.rigidbody->Def();
    btRigidBody& b = *rec.body;
    // The damping is worked out for this step length, so it holds only while fixedDeltaTime stays
    // the same.
    const float dt = scene_.GetTime().fixedDeltaTime;
    b.setFriction(d.friction);
    b.setRollingFriction(d.rollingFriction);
    b.setSpinningFriction(d.spinningFriction);
    b.setRestitution(d.restitution);
    b.setDamping(DragToDamping(d.drag, dt), DragToDamping(d.angularDrag, dt));
    b.setSleepingThresholds(d.linearSleepingThreshold, d.angularSleepingThreshold);
    b.setCcdMotionThreshold(d.ccdMotionThreshold);
    b.setCcdSweptSphereRadius(d.ccdSweptSphereRadius);
    rec.deactivationTime = d.deactivationTime;
    if (!d.isKinematic) {
        const float mass = std::max(d.mass, 1e-4f);
        // Bullet stores exactly this quotient, so the two are equal while the mass is unchanged
        // and the inertia is worked out again only when it differs.
        if (b.getInvMass() != 1.0f / mass) {
            btVector3 inertia(1, 1, 1);
            if (rec.parts.empty())
                inertia *= 0.1f * mass;
            else
                b.getCollisionShape()->calculateLocalInertia(mass, inertia);
            b.setMassProps(mass, inertia);
            b.updateInertiaTensor();
        }
    }
    // The flag keeps Bullet from putting the world's gravity back on a body that should have none.
    if (d.useGravity && !d.isKinematic) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(rules_.gravity));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

// Switches a body between kinematic and dynamic in place, without building it again.
void BulletWorld::ApplyKinematic(BodyRec& rec) {
    // While registrations wait, the live list may name freed slots; the next flush makes the
    // kinematic list then.
    if (!liveDirty_) ListKinematicBodies();
    EnsureBuilt(rec);
    if (!rec.body) return;
    // A move made before the switch is applied first, so the body changes over where the object is
    // now.
    SyncBody(rec);
    Rigidbody& rb = *rec.rigidbody;
    btRigidBody& b = *rec.body;
    // Bullet picks the collision group when a body is added, static for a kinematic one, so it is
    // taken out and added again.
    world_->removeRigidBody(&b);
    if (rb.IsKinematic()) {
        // Setting mass 0 turns the static flag on, so the flags have to be put right after it.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = std::max(rb.Mass(), 1e-4f);
        btVector3 inertia(1, 1, 1);
        if (rec.parts.empty())
            inertia *= 0.1f * mass;
        else
            b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.setCollisionFlags(b.getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        b.setMassProps(mass, inertia);
        b.updateInertiaTensor();
        b.forceActivationState(ACTIVE_TAG);
        // The sleep timer starts again, so the launched body does not doze off on time counted
        // earlier.
        b.setDeactivationTime(0);
        b.clearForces();
        // Whatever Bullet derived from the kinematic motion is dropped: the stored values are the
        // launch velocity, exactly.
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.setLinearVelocity(ToBt(rb.storedVelocity_));
        b.setAngularVelocity(ToBt(rb.storedAngularVelocity_));
        b.setInterpolationLinearVelocity(ToBt(rb.storedVelocity_));
        b.setInterpolationAngularVelocity(ToBt(rb.storedAngularVelocity_));
    }
    world_->addRigidBody(&b);
    ApplyBodySettings(rec);
    rec.wasActive = true;
}

// --- transforms -----------------------------------------------------------------------------------

void BulletWorld::SyncBody(BodyRec& rec) {
    // Carries a pose set by code into Bullet. The version tells such a move from one that
    // WriteBack made, since WriteBack stores the version it leaves behind.
    if (!rec.body) return;
    const Transform& t = rec.gameObject->GetTransform();
    const uint64_t v = t.Version();
    if (v == rec.version) return;
    rec.version = v;
    bool rescaled = false;
    for (int c : rec.parts)
        if (AbsScale(*rec.gameObject) != colliders_[static_cast<size_t>(c)]->builtScale) rescaled = true;
    // Scale is part of the shapes, so a change of it means new shapes and a new body; DropBody and
    // BuildBody carry the speed across.
    if (rescaled) {
        for (int c : rec.parts) {
            ColliderRec& cr = *colliders_[static_cast<size_t>(c)];
            cr.shape.reset();
        }
        ObjectRec& orec = objects_[rec.gameObject];
        DropBody(rec, false);
        Rebuild(*rec.gameObject, orec);
        return;
    }
    const btTransform pose = PoseOf(*rec.gameObject, rec.offset);
    btRigidBody& b = *rec.body;
    b.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose: Bullet compares it with the new one to
    // find the speed.
    if (!b.isKinematicObject()) {
        // A teleport: no swept motion in between, and the body wakes up where it was put.
        b.setInterpolationWorldTransform(pose);
        WakeBody(b);
    }
    // Bounds of settled sleepers are not recomputed in the step, so they are brought up to date
    // here.
    world_->updateSingleAabb(&b);
}

// Wakes sleeping bodies whose bounds overlap those of a static object at its new place. A sleeper
// does not notice such a move by itself and would hang in the air or stay inside the object.
void BulletWorld::WakeBodiesNear(const btCollisionObject& moved) {
    btVector3 mn, mx;
    moved.getCollisionShape()->getAabb(moved.getWorldTransform(), mn, mx);
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        if (!rec.body || rec.body->isActive() || rec.body->isKinematicObject()) continue;
        btVector3 bmn, bmx;
        rec.body->getAabb(bmn, bmx);
        if (TestAabbAgainstAabb2(mn, mx, bmn, bmx)) rec.body->activate(true);
    }
}

void BulletWorld::FlushRegistrations() {
    // Remakes the dense lists in slot order, so the loops over them need not test for empty slots.
    if (liveDirty_) {
        liveDirty_ = false;
        liveColliders_.clear();
        liveBodies_.clear();
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]) liveColliders_.push_back(static_cast<int>(i));
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i]) liveBodies_.push_back(static_cast<int>(i));
        ListKinematicBodies();
    }
    while (!dirty_.empty()) {
        // Swapping lets a rebuild mark more objects without disturbing this loop; the outer loop
        // picks them up. Both lists keep their capacity.
        rebuilding_.swap(dirty_);
        for (GameObject* object : rebuilding_) {
            auto it = objects_.find(object);
            if (it != objects_.end() && it->second.dirty) Rebuild(*object, it->second);
        }
        rebuilding_.clear();
    }
}

void BulletWorld::SyncStandalone(int index) {
    ColliderRec& rec = *colliders_[static_cast<size_t>(index)];
    // A collider that is part of a body has no object of its own; SyncBody moves it.
    if (!rec.object) return;
    const Transform& t = rec.gameObject->GetTransform();
    if (rec.layer != rec.gameObject->Layer()) {
        rec.layer = rec.gameObject->Layer();
        // Re-adding drops the old pairs and lets the broadphase filter again.
        world_->removeCollisionObject(rec.object.get());
        world_->addCollisionObject(rec.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    const uint64_t v = t.Version();
    if (v == rec.version) return;
    rec.version = v;
    // The object is taken out of the world before its shape is replaced, then placed again with
    // the new one.
    if (AbsScale(*rec.gameObject) != rec.builtScale) {
        DropStandalone(rec);
        BuildShape(rec);
        PlaceStandalone(rec);
    } else {
        rec.object->setWorldTransform(PoseOf(*rec.gameObject, rec.offset));
        world_->updateSingleAabb(rec.object.get());
    }
    // Static objects count as movers only in a step where they moved; Step reads this flag and
    // clears it.
    rec.movedThisStep = true;
    if (!rec.movable) {
        // Moved by code once: likely to move again, so units check it before every move.
        rec.movable = true;
        movable_.push_back(index);
    }
    WakeBodiesNear(*rec.object);
}

// Brings everything in line with the scene before a step: builds what waits, then follows changed
// layers and transforms.
void BulletWorld::Flush() {
    FlushRegistrations();
    for (int i : liveColliders_) SyncStandalone(i);
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        if (rec.body && rec.layer != rec.gameObject->Layer()) {
            rec.layer = rec.gameObject->Layer();
            // The layer filter is asked only when pairs are made, so the body is added anew to
            // have its pairs made again.
            world_->removeRigidBody(rec.body.get());
            world_->addRigidBody(rec.body.get());
            ApplyBodySettings(rec);
        }
        SyncBody(rec);
    }
}

// Needs an up-to-date liveBodies_, since it reads each slot without a test.
void BulletWorld::ListKinematicBodies() {
    kinematicBodies_.clear();
    for (int i : liveBodies_)
        if (bodies_[static_cast<size_t>(i)]->rigidbody->IsKinematic()) kinematicBodies_.push_back(i);
}

// The cheaper flush: it looks only at colliders known to move and at kinematic bodies. A
// standalone collider moved for the first time is noticed by the full Flush.
void BulletWorld::FlushMoving() {
    FlushRegistrations();
    for (int i : movable_) SyncStandalone(i);
    for (int i : kinematicBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        if (rec.body && rec.body->isKinematicObject()) SyncBody(rec);
    }
}

void BulletWorld::WriteBack() {
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        if (!rec.body || rec.body->isKinematicObject()) continue;
        const bool active = rec.body->isActive();
        // A body that has just fallen asleep is copied once more, so the object gets its final
        // pose; after that sleepers cost nothing here.
        if (active || rec.wasActive) {
            const btTransform& pose = rec.body->getWorldTransform();
            const Quat r = FromBt(pose.getRotation());
            Transform& t = rec.gameObject->GetTransform();
            t.SetRotation(r);
            // Undoes PoseOf: the body's centre less the turned offset is the object's position.
            t.SetPosition(FromBt(pose.getOrigin()) - r * rec.offset);
            // Taken after both writes, or the next sync would read them as a teleport and wake the
            // body.
            rec.version = t.Version();
        }
        rec.wasActive = active;
    }
}

// --- stepping and contacts ------------------------------------------------------------------------

void BulletWorld::LimitSpeeds() {
    constexpr float kMax2 = Rigidbody::kMaxSpeed * Rigidbody::kMaxSpeed;
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        if (!rec.body || rec.body->isKinematicObject()) continue;
        btRigidBody& b = *rec.body;
        const btVector3 v = b.getLinearVelocity();
        const btVector3 w = b.getAngularVelocity();
        // Comes before the cap because a comparison with NaN is false and would let it through.
        // The test is on the square, so a huge finite speed whose square overflows is stopped too.
        if (!std::isfinite(v.length2()) || !std::isfinite(w.length2())) {
            DevLog::Error("physics", rec.gameObject->Name() + ": a velocity that is not finite; stopped");
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
        } else if (v.length2() > kMax2) {
            b.setLinearVelocity(ToBt(Rigidbody::LimitVelocity(*rec.gameObject, FromBt(v))));
        }
    }
}

void BulletWorld::RecoverDropped() {
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        // Bullet puts a body in this state when its bounds grow absurdly large, and ordinary
        // activation does not lift it out.
        if (!rec.body || rec.body->getActivationState() != DISABLE_SIMULATION) continue;
        DevLog::Error("physics", rec.gameObject->Name() + ": left the simulation (out of range); stopped");
        rec.body->setLinearVelocity(btVector3(0, 0, 0));
        rec.body->setAngularVelocity(btVector3(0, 0, 0));
        WakeBody(*rec.body);
    }
}

// One fixed step. Contacts are only gathered here; DispatchContacts reports them, after the poses
// have been written back.
void BulletWorld::Step(float dt) {
    Flush();
    LimitSpeeds();
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        // Saved after the cap and before the solver, so contact reports carry the speed the body
        // arrived with.
        if (rec.body) rec.preStepVelocity = FromBt(rec.body->getLinearVelocity());
    }
    // With zero substeps Bullet takes a single step of exactly dt and keeps no time over.
    world_->stepSimulation(dt, 0, dt);
    RecoverDropped();
    WriteBack();
    CollectPairs();

    movers_.clear();
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        // Lists what may have changed its touches this step: awake or kinematic bodies that have
        // colliders, then standalone objects that moved or are triggers.
        if (rec.body && !rec.parts.empty() && (rec.body->isActive() || rec.body->isKinematicObject()))
            movers_.push_back(rec.body.get());
    }
    for (int i : liveColliders_) {
        ColliderRec& rec = *colliders_[static_cast<size_t>(i)];
        if (rec.object && (rec.movedThisStep || rec.collider->IsTrigger()))
            movers_.push_back(rec.object.get());
        rec.movedThisStep = false;
    }
}

// Reduces Bullet's contact manifolds to one entry per touching pair and finds the pairs that were
// not touching a step ago.
void BulletWorld::CollectPairs() {
    pairs_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        int best = -1;
        float bestDistance = kTouchDistance;
        for (int p = 0; p < points; ++p) {
            const float d = m->getContactPoint(p).getDistance();
            // Keeps the closest point within the touch distance; overlap is negative. Of 0.02,
            // 0.004 and -0.01 the last is chosen. If none is near enough the manifold is passed
            // over.
            if (d <= bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        if (best < 0) continue;
        const btManifoldPoint& cp = m->getContactPoint(best);
        Pair pair;
        pair.a = m->getBody0();
        pair.b = m->getBody1();
        pair.childA = cp.m_index0;
        pair.childB = cp.m_index1;
        pair.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
        pair.normalOnB = FromBt(cp.m_normalWorldOnB);
        const ObjectTag* ta = TagOf(pair.a);
        const ObjectTag* tb = TagOf(pair.b);
        if (!ta || !tb) continue;
        // Bullet may give the two objects in either order. Putting the lower serial first gives a
        // pair the same key in every step; the normal is turned because it must point away from
        // the new B.
        if (ta->serial > tb->serial) {
            std::swap(pair.a, pair.b);
            std::swap(pair.childA, pair.childB);
            std::swap(ta, tb);
            pair.normalOnB = -pair.normalOnB;
        }
        // Serials 3 and 7 give 3 * 2^32 + 7, so keys sort by the first serial and then by the
        // second.
        pair.key = (static_cast<uint64_t>(ta->serial) << 32) | tb->serial;
        pairs_.push_back(pair);
    }
    // Sorting makes the order of reports follow the serials instead of Bullet's manifold order,
    // and both unique and the walk below need it.
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 pairs_.end());
    entered_.clear();
    size_t j = 0;
    for (const Pair& p : pairs_) {
        while (j < oldPairs_.size() && oldPairs_[j].key < p.key) ++j;
        // Both lists are sorted, so one walk compares them. With old keys 2, 5 and new keys 2, 6
        // only 6 is entered; pairs that ended are not reported.
        if (j < oldPairs_.size() && oldPairs_[j].key == p.key) continue;
        Pair e = p;
        // Colliders, bodies and speeds are looked up now, while the Bullet objects are known to
        // exist; handlers may remove them later.
        e.colliderA = ColliderOf(p.a, p.childA);
        e.colliderB = ColliderOf(p.b, p.childB);
        e.bodyA = RigidbodyOf(p.a);
        e.bodyB = RigidbodyOf(p.b);
        e.velocityA = ImpactVelocity(p.a);
        e.velocityB = ImpactVelocity(p.b);
        e.trigger = IsTrigger(p.a) || IsTrigger(p.b);
        e.a = e.b = nullptr;  // not to be touched once reports begin
        entered_.push_back(e);
    }
    // This step's pairs become the ones to compare with next time, and the old list's storage is
    // reused.
    oldPairs_.swap(pairs_);
}

int BulletWorld::ContactPairCount() const {
    // After the swap in CollectPairs this list holds the pairs touching in the latest step.
    return static_cast<int>(oldPairs_.size());
}

void BulletWorld::DispatchContacts() {
    // The loop walks entered_ itself, so a handler must not run Step, which would refill it.
    for (const Pair& p : entered_) DispatchPair(p);
    entered_.clear();
}

void BulletWorld::DispatchPair(const Pair& p) {
    Collider* ca = p.colliderA;
    Collider* cb = p.colliderB;
    // A handler of an earlier pair may have taken either collider out of the world; the pair is
    // then dropped.
    if (!ca || !cb || !ca->InWorld() || !cb->InWorld()) return;
    GameObject& oa = ca->GetGameObject();
    GameObject& ob = cb->GetGameObject();
    if (p.trigger) {
        hooks_.Call(oa, [&](Component& c) { c.OnTriggerEnter(*cb); });
        // The first side's handlers may have removed either one, so the second side is told only
        // if both remain.
        if (ca->InWorld() && cb->InWorld()) hooks_.Call(ob, [&](Component& c) { c.OnTriggerEnter(*ca); });
        return;
    }
    // Each side gets its own speed relative to the other: if A arrives at (0, 0, 5) and B stands
    // still, A is told (0, 0, 5) and B (0, 0, -5), with opposite normals.
    const Collision forA{cb, &ob, p.bodyB, p.point, p.normalOnB, p.velocityA - p.velocityB};
    const Collision forB{ca, &oa, p.bodyA, p.point, -p.normalOnB, p.velocityB - p.velocityA};
    hooks_.Call(oa, [&](Component& c) { c.OnCollisionEnter(forA); });
    if (ca->InWorld() && cb->InWorld()) hooks_.Call(ob, [&](Component& c) { c.OnCollisionEnter(forB); });
}

void BulletWorld::SetGravity(Vec3 g) {
    world_->setGravity(ToBt(g));
    // ApplyBodySettings reads the gravity from rules_ and not from g, so the rules must hold the
    // new value before this call.
    for (int i : liveBodies_) ApplyBodySettings(*bodies_[static_cast<size_t>(i)]);
}

// Applies changed layer rules to objects already in the world. Pairs already made are not filtered
// again, so each object is taken out and put back.
void BulletWorld::RefilterAll() {
    Flush();
    for (int i : liveColliders_) {
        ColliderRec& rec = *colliders_[static_cast<size_t>(i)];
        if (!rec.object) continue;
        world_->removeCollisionObject(rec.object.get());
        world_->addCollisionObject(rec.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    for (int i : liveBodies_) {
        BodyRec& rec = *bodies_[static_cast<size_t>(i)];
        if (!rec.body) continue;
        world_->removeRigidBody(rec.body.get());
        world_->addRigidBody(rec.body.get());
        ApplyBodySettings(rec);
    }
}

// --- lookups --------------------------------------------------------------------------------------

btRigidBody* BulletWorld::BtBody(int index) {
    BodyRec* rec = Body(index);
    return rec ? rec->body.get() : nullptr;
}

Collider* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const ObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->kind == ObjectTag::Kind::Collider) return static_cast<const ColliderRec*>(tag)->collider;
    const auto* body = static_cast<const BodyRec*>(tag);
    if (body->parts.empty()) return nullptr;
    // The child index means something only for a compound shape. A body with one part, or an index
    // out of range such as -1, gives the first part.
    const size_t child =
        childIndex >= 0 && static_cast<size_t>(childIndex) < body->parts.size() && body->parts.size() > 1
            ? static_cast<size_t>(childIndex)
            : 0;
    return colliders_[static_cast<size_t>(body->parts[child])]->collider;
}

Rigidbody* BulletWorld::RigidbodyOf(const btCollisionObject* object) const {
    const ObjectTag* tag = TagOf(object);
    if (!tag || tag->kind != ObjectTag::Kind::Body) return nullptr;
    return static_cast<const BodyRec*>(tag)->rigidbody;
}

int BulletWorld::BodyCount() const {
    int n = 0;
    // Counts bodies present in Bullet; a registration still waiting to be built is left out.
    for (const auto& b : bodies_)
        if (b && b->body) ++n;
    return n;
}

int BulletWorld::StandaloneCount() const {
    int n = 0;
    // Colliders that are part of a body, or not built yet, have no object and are not counted.
    for (const auto& c : colliders_)
        if (c && c->object) ++n;
    return n;
}

}  // namespace eng
