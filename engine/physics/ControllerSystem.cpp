#include "engine/physics/ControllerSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// What a unit lands on faces up at least this much; anything steeper is a side, which it slides
// down past (a die or an obstacle it is pressed against is no floor, and the ground below still is).
constexpr float kFloorFacing = 0.1f;
// Across the ground a sweep is stopped by any surface it moves into, however slightly.
constexpr float kWallFacing = 1e-4f;

// Sweeps meet static and moving geometry and bodies, never triggers, and only layers that collide
// with the unit's. Surfaces the capsule is moving away from or along do not stop it.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const PhysicsRules& rules, int layer, const btVector3& from, const btVector3& to, Vec3 dir,
                  float facing)
        : ClosestConvexResultCallback(from, to),
          rules_(rules),
          layer_(layer),
          dir_(ToBt(dir)),
          facing_(facing) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (BulletWorld::IsTrigger(object)) return false;
        const ObjectTag* tag = BulletWorld::TagOf(object);
        return !tag || rules_.LayersCollide(layer_, tag->layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(dir_) > -facing_) return m_closestHitFraction;
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int child = -1;

private:
    const PhysicsRules& rules_;
    int layer_;
    btVector3 dir_;
    float facing_;  // how squarely a surface must face the move to stop it
};

// The closest contact between a Bullet object and a unit's probe capsule.
class ProbeCallback final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (!hit || cp.getDistance() < distance) {
            hit = true;
            distance = cp.getDistance();
            point = FromBt(cp.getPositionWorldOnB());
            normalOnProbe = FromBt(cp.m_normalWorldOnB);
        }
        return 0;
    }
    bool hit = false;
    float distance = 0;
    Vec3 point{0, 0, 0};
    Vec3 normalOnProbe{0, 1, 0};  // from the probe (the unit) towards the other object
};

// Sphere of radius r cast straight down by up to `len` onto a box: conservative advancement on the
// exact distance to the box (it never overshoots, and meets a face in one step).
bool SphereDownOntoBox(const btCollisionObject& object, const btVector3& start, float r, float len, float& t,
                       btVector3& normal, btVector3& point) {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btTransform& x = object.getWorldTransform();
    const btVector3 c = x.invXform(start);
    const btVector3 d = x.getBasis().transpose() * btVector3(0, -1, 0);
    float tt = 0;
    for (int i = 0; i < 24; ++i) {
        const btVector3 q = c + d * tt;
        const btVector3 onBox(btClamped(q.x(), -h.x(), h.x()), btClamped(q.y(), -h.y(), h.y()),
                              btClamped(q.z(), -h.z(), h.z()));
        const btVector3 diff = q - onBox;
        const float dist = diff.length();
        if (dist <= r + 1e-5f) {
            t = tt;
            normal = dist > 1e-6f ? x.getBasis() * (diff / dist) : btVector3(0, 1, 0);
            point = x(onBox);
            return true;
        }
        tt += dist - r;
        if (tt > len) return false;
    }
    return false;
}

// Collects the Bullet objects a unit could meet in a box (triggers and other layers left out).
// Whether an object's layer is among `met` (an object without a record always is).
bool OnLayerAmong(const ObjectTag* tag, uint32_t met) {
    return !tag || (tag->layer >= 0 && tag->layer < 32 && (met & LayerBit(tag->layer)));
}

class GatherCallback final : public btBroadphaseAabbCallback {
public:
    GatherCallback(const PhysicsRules& rules, int layer, std::vector<ControllerSystem::Candidate>& out)
        : rules_(rules), layer_(layer), out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (BulletWorld::IsTrigger(object)) return true;
        const ObjectTag* tag = BulletWorld::TagOf(object);
        if (tag && !rules_.LayersCollide(layer_, tag->layer)) return true;
        out_.push_back({object});
        return true;
    }

private:
    const PhysicsRules& rules_;
    int layer_;
    std::vector<ControllerSystem::Candidate>& out_;
};

}  // namespace

ControllerSystem::ControllerSystem(const PhysicsRules& rules, BulletWorld& bullet)
    : rules_(rules), bullet_(bullet), grid_(rules.controllers.gridCellSize) {
    nearby_.reserve(64);  // the lane's walls, ground, obstacles and dice, with room
    largeRadius_ = 0.5f * grid_.CellSize();
    probe_ = std::make_unique<btCollisionObject>();
    candidates_.reserve(32);
    // Moving obstacles touch units all through a level: the pair lists are sized for a crowd at
    // the start, not grown in play.
    for (std::vector<BodyPair>* v : {&pairs_, &oldPairs_, &entered_}) v->reserve(128);
}

ControllerSystem::~ControllerSystem() = default;

int ControllerSystem::Add(CharacterController& controller) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // New slots are given out in order, as before any were made ready.
        slot = static_cast<int>(opened_++);
        if (opened_ > slots_.size()) MakeSlot();
    }
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.controller = &controller;
    s.serial = nextSerial_++;
    s.push = Vec3(0);
    s.large = false;
    Refresh(s, slot, true);
    ++count_;
    return slot;
}

void ControllerSystem::MakeSlot() {
    Slot& s = slots_.emplace_back();
    s.shape = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
    s.foot = std::make_unique<btSphereShape>(0.5f);
}

void ControllerSystem::KeepRoom(int change) {
    if (change < 0) {
        room_ -= std::min(room_, static_cast<size_t>(-change));
        return;
    }
    room_ += static_cast<size_t>(change);
    if (slots_.capacity() < room_) {
        // Grown by doubling, so that making many units one by one does not move the lists each time.
        const size_t room = std::max(room_, 2 * slots_.capacity());
        slots_.reserve(room);
        free_.reserve(room);
        largeSlots_.reserve(room);
        grid_.Reserve(room);
    }
    while (slots_.size() < room_) MakeSlot();
}

void ControllerSystem::Remove(int slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.large)
        std::erase(largeSlots_, slot);
    else
        grid_.Remove(slot);
    s.controller = nullptr;
    s.large = false;
    free_.push_back(slot);
    if (--count_ == 0) gridRadius_ = 0;
}

void ControllerSystem::ShapeChanged(int slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    Refresh(s, slot, true);
}

void ControllerSystem::SettingsChanged() {
    // A new cell size means a new grid: put every unit in again.
    const float cell = rules_.controllers.gridCellSize;
    if (cell == grid_.CellSize()) return;
    grid_ = UnitGrid(cell);
    grid_.Reserve(slots_.capacity());
    largeRadius_ = 0.5f * cell;
    largeSlots_.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.controller) continue;
        s.large = false;
        s.version = ~0ull;
        Refresh(s, static_cast<int>(i), true);
    }
}

void ControllerSystem::Refresh(Slot& s, int slot, bool force) {
    const GameObject& object = s.controller->GetGameObject();
    const Transform& t = object.GetTransform();
    const uint64_t v = t.Version();
    s.layer = object.Layer();
    if (!force && v == s.version) return;
    s.version = v;
    const Vec3 scale = t.LossyScale();
    const Vec3 abs = glm::abs(scale);
    const bool reshaped = force || abs != s.builtScale;
    if (reshaped) {
        const ColliderGeometry& g = s.controller->Geometry();
        s.builtScale = abs;
        s.radius = std::max(1e-3f, g.radius * std::max(abs.x, abs.z));
        s.halfHeight = std::max(g.height * abs.y, 2 * s.radius) * 0.5f;
        s.offset = g.center * scale;  // the capsule stays upright: the centre is not turned
        s.shape->setImplicitShapeDimensions(btVector3(s.radius, s.halfHeight - s.radius, s.radius));
        // btCapsuleShape ignores setMargin (its margin is its radius), so set the base value directly.
        s.shape->btConvexInternalShape::setMargin(s.radius);
        s.foot->setUnscaledRadius(s.radius);
        const bool large = s.radius > largeRadius_;
        if (large != s.large || force) {
            if (s.large)
                std::erase(largeSlots_, slot);
            else
                grid_.Remove(slot);
            s.large = large;
            if (large)
                largeSlots_.push_back(slot);
            else
                gridRadius_ = std::max(gridRadius_, s.radius);
        }
    }
    const Vec3 center = t.Position() + s.offset;
    // A unit that only turned (its heading changes the version too) stays where the grid has it.
    if (!reshaped && center == s.center) return;
    s.center = center;
    Place(s, slot);
}

void ControllerSystem::Place(Slot& s, int slot) {
    if (s.large) return;
    grid_.Move(slot, s.center.x, s.center.z);
}

void ControllerSystem::Sync() {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].controller) Refresh(slots_[i], static_cast<int>(i), false);
}

bool ControllerSystem::Gather(const Slot& s, const btVector3& mn, const btVector3& mx) {
    candidates_.clear();
    GatherCallback cb(rules_, s.layer, candidates_);
    const bool inside = mn.x() >= regionMin_.x() && mn.y() >= regionMin_.y() && mn.z() >= regionMin_.z() &&
                        mx.x() <= regionMax_.x() && mx.y() <= regionMax_.y() && mx.z() <= regionMax_.z();
    if (inside && nearbyChanges_ == bullet_.Broadphase().Changes()) {
        // The tree's own overlap test (a box is met unless it lies wholly beyond on some axis).
        for (const Nearby& n : nearby_)
            if (!(mx.x() < n.mn.x() || n.mx.x() < mn.x() || mx.y() < n.mn.y() || n.mx.y() < mn.y() ||
                  mx.z() < n.mn.z() || n.mx.z() < mn.z()))
                cb.process(n.object->getBroadphaseHandle());
    } else {
        bullet_.Broadphase().aabbTest(mn, mx, cb);
    }
    return !candidates_.empty();
}

void ControllerSystem::GatherNearby() {
    nearby_.clear();
    nearbyChanges_ = ~0ull;
    bool any = false;
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    const ControllerSettings& cfg = rules_.controllers;
    for (const Slot& s : slots_) {
        if (!s.controller) continue;
        // Room for a step's move, the lift over a step and the drop onto the ground below.
        const float side = s.radius + cfg.skinWidth + 1.0f;
        const btVector3 reach(side, s.halfHeight + cfg.stepLift + cfg.skinWidth + 1.0f, side);
        const btVector3 c = ToBt(s.center);
        if (!any) {
            lo = c - reach;
            hi = c + reach;
            any = true;
        } else {
            lo.setMin(c - reach);
            hi.setMax(c + reach);
        }
    }
    regionMin_ = lo;
    regionMax_ = hi;
    if (!any) return;
    // Only what some unit can meet: a unit's gather would pass over the rest (spray coins flying
    // among the units) in every move of the step.
    struct Collect final : btBroadphaseAabbCallback {
        std::vector<Nearby>& out;
        uint32_t met;
        Collect(std::vector<Nearby>& o, uint32_t m) : out(o), met(m) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const ObjectTag* tag = BulletWorld::TagOf(object);
            if (!OnLayerAmong(tag, met)) return true;
            const auto* leaf = static_cast<const btDbvtProxy*>(proxy)->leaf;
            out.push_back({object, leaf->volume.Mins(), leaf->volume.Maxs()});
            return true;
        }
    } collect(nearby_, LayersControllersMeet());
    bullet_.Broadphase().aabbTest(lo, hi, collect);
    nearbyChanges_ = bullet_.Broadphase().Changes();
}

bool ControllerSystem::AllBoxes() const {
    for (const Candidate& c : candidates_)
        if (c.object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    return true;
}

bool ControllerSystem::Sweep(const Slot& s, const btConvexShape& shape, const btVector3& from,
                             const btVector3& to, float& fraction, btVector3& normal, btVector3& point,
                             Collider*& hit, Vec3 moveDir, float facing) {
    ++sweeps_;
    SweepCallback cb(rules_, s.layer, from, to, moveDir, facing);
    const btTransform a(btQuaternion::getIdentity(), from);
    const btTransform b(btQuaternion::getIdentity(), to);
    bullet_.World().convexSweepTest(&shape, a, b, cb, 0);
    if (!cb.hasHit()) return false;
    fraction = cb.m_closestHitFraction;
    normal = cb.m_hitNormalWorld.safeNormalize();
    point = cb.m_hitPointWorld;
    hit = bullet_.ColliderOf(cb.m_hitCollisionObject, cb.child);
    return true;
}

Vec3 ControllerSystem::PushOut(const Slot& s, std::vector<Hit>& hits) {
    const ControllerSettings& cfg = rules_.controllers;
    const btVector3 c = ToBt(s.center);
    const float clear = s.radius + cfg.skinWidth;
    Vec3 push(0);
    for (const Candidate& cand : candidates_) {
        const btCollisionObject& o = *cand.object;
        // Dice and other simulated bodies do not push: units stand among fallen dice as ever.
        if (!o.isStaticOrKinematicObject() || o.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
            continue;
        const btTransform& x = o.getWorldTransform();
        // Only upright boxes, whose sides are walls: the way out of them runs across the ground.
        if (x.getBasis().getColumn(1).y() < 0.999f) continue;
        const btVector3 h = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 l = x.invXform(c);
        const float above = h.y() - (l.y() - s.halfHeight);  // its top over the unit's feet
        if (above <= cfg.stepLift || -h.y() >= l.y() + s.halfHeight) continue;
        const float ax = std::abs(l.x()), az = std::abs(l.z());
        btVector3 out(0, 0, 0);
        if (ax <= h.x() && az <= h.z()) {
            // The centre is inside: out through the nearer side.
            const float ex = h.x() - ax + clear, ez = h.z() - az + clear;
            if (ex <= ez)
                out.setX(l.x() < 0 ? -ex : ex);
            else
                out.setZ(l.z() < 0 ? -ez : ez);
        } else {
            const float dx = std::max(0.0f, ax - h.x()), dz = std::max(0.0f, az - h.z());
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d >= s.radius) continue;  // clear, or touching within the skin
            const float k = (clear - d) / d;
            out = btVector3(std::copysign(dx * k, l.x()), 0, std::copysign(dz * k, l.z()));
        }
        // A box the unit is less deep in than its way out across is long is ground it stands in
        // (the ground under a unit that sank a little): leaving it sideways would throw the unit.
        if (above < out.length()) continue;
        const btVector3 w = x.getBasis() * out;
        const Vec3 step(w.x(), 0, w.z());
        push += step;
        if (Collider* what = bullet_.ColliderOf(&o, -1)) {
            const Vec3 n = glm::normalize(step);
            hits.push_back({what, s.center - n * s.radius, n});
        }
    }
    return push;
}

bool ControllerSystem::SimpleMove(int slot, Vec3 velocity, float dt) {
    const ControllerSettings& cfg = rules_.controllers;
    const size_t depth = static_cast<size_t>(depth_);
    if (depth == hitStack_.size()) {
        hitStack_.push_back(std::make_unique<std::vector<Hit>>());
        hitStack_.back()->reserve(64);  // a crowded unit touches a dozen or so
    }
    std::vector<Hit>& hits = *hitStack_[depth];
    hits.clear();

    if (needSync_) {
        // Once per step: walls, obstacles, dice and other units where code last put them.
        needSync_ = false;
        bullet_.Flush();
        Sync();
        GatherNearby();
    } else {
        bullet_.FlushMoving();
    }
    Slot& s = slots_[static_cast<size_t>(slot)];
    Refresh(s, slot, false);
    CharacterController& cc = *s.controller;
    const Vec3 start = s.center;

    // Across the ground: velocity x step plus what is left of the push away from other units.
    Vec3 remaining(velocity.x * dt, 0, velocity.z * dt);
    remaining += s.push;
    s.push = Vec3(0);
    const float planned = glm::length(remaining);
    const Vec3 moveDir = planned > 1e-7f ? remaining / planned : Vec3(0);
    btVector3 pos = ToBt(start) + btVector3(0, cfg.stepLift, 0);
    {
        // Most moves cross open ground: when nothing lies in the swept box, no sweep is needed.
        const btVector3 half(s.radius + cfg.skinWidth, s.halfHeight + cfg.skinWidth,
                             s.radius + cfg.skinWidth);
        const btVector3 to = pos + ToBt(remaining);
        btVector3 lo = pos, hi = pos;
        lo.setMin(to);
        hi.setMax(to);
        const bool near = Gather(s, lo - half, hi + half);
        // Geometry that moved into the unit since its last move puts it out first.
        if (near) pos += ToBt(PushOut(s, hits));
        if (planned > 1e-6f && !near) {
            pos = to;
            remaining = Vec3(0);
        }
    }
    for (int i = 0; i < cfg.maxSlides; ++i) {
        const float len = glm::length(remaining);
        if (len < 1e-6f) break;
        const Vec3 dir = remaining / len;
        const btVector3 to = pos + ToBt(remaining);
        float f;
        btVector3 n, p;
        Collider* what = nullptr;
        if (!Sweep(s, *s.shape, pos, to, f, n, p, what, dir, kWallFacing)) {
            pos = to;
            break;
        }
        const float moved = std::max(0.0f, f * len - cfg.skinWidth);
        pos += ToBt(dir) * moved;
        if (what) hits.push_back({what, FromBt(p), FromBt(n)});
        // Slide: keep the part of the rest of the move that runs along the surface.
        Vec3 rest = remaining * (1.0f - moved / len);
        const Vec3 nv = FromBt(n);
        rest -= nv * glm::dot(rest, nv);
        remaining = rest;
    }

    // Down: gravity, then land on whatever is below. Only the lower cap can meet the ground on
    // the way down, so the sweep is a sphere's.
    const float g = -rules_.gravity.y;
    const float fall = cc.fallSpeed_ + g * dt;
    const float drop = cfg.stepLift + fall * dt + cfg.skinWidth;
    bool grounded = false;
    float landed = -1;  // distance the foot went down before touching, or -1
    btVector3 n(0, 1, 0), p;
    Collider* what = nullptr;
    if (drop > 0) {
        const btVector3 foot = pos - btVector3(0, s.halfHeight - s.radius, 0);
        const btVector3 r(s.radius, s.radius, s.radius);
        if (Gather(s, foot - r - btVector3(0, drop, 0), foot + r)) {
            if (AllBoxes()) {
                // Boxes (ground tiles, walls, obstacles, dice) are met by a short exact cast; a
                // side the foot only touches is passed by, so the ground under it is still found.
                for (const Candidate& c : candidates_) {
                    float t;
                    btVector3 cn, cp;
                    if (SphereDownOntoBox(*c.object, foot, s.radius, drop, t, cn, cp) &&
                        cn.y() > kFloorFacing && (landed < 0 || t < landed)) {
                        landed = t;
                        n = cn;
                        p = cp;
                        what = bullet_.ColliderOf(c.object, -1);
                    }
                }
            } else {
                float f;
                if (Sweep(s, *s.foot, foot, foot - btVector3(0, drop, 0), f, n, p, what, Vec3(0, -1, 0),
                          kFloorFacing))
                    landed = f * drop;
            }
        }
    }
    if (landed >= 0 && n.y() > kFloorFacing) {
        pos.setY(pos.y() - std::max(0.0f, landed - cfg.skinWidth));
        grounded = true;
        if (what) hits.push_back({what, FromBt(p), FromBt(n)});
    } else {
        pos.setY(pos.y() - (cfg.stepLift + fall * dt));  // falling (or, with gravity pointing up, rising)
    }
    cc.fallSpeed_ = grounded ? 0.0f : fall;
    cc.grounded_ = grounded;

    const Vec3 end = FromBt(pos);
    cc.velocity_ = dt > 0 ? (end - start) / dt : Vec3(0);
    Transform& t = cc.GetTransform();
    t.SetPosition(end - s.offset);
    s.center = end;
    s.version = t.Version();
    Place(s, slot);

    // Other units touching the capsule where it now stands.
    const float reach = s.radius + gridRadius_ + cfg.skinWidth;
    const float maxTouch = reach;
    auto touch = [&](int id, float ox, float oz, float limit) {
        const float dx = s.center.x - ox;
        const float dz = s.center.z - oz;
        const float d2 = dx * dx + dz * dz;
        if (d2 >= limit * limit || id == slot) return;
        Slot& o = slots_[static_cast<size_t>(id)];
        if (!o.controller || !rules_.LayersCollide(s.layer, o.layer)) return;
        const float rr = s.radius + o.radius;
        if (d2 >= (rr + cfg.skinWidth) * (rr + cfg.skinWidth)) return;
        if (std::abs(s.center.y - o.center.y) > s.halfHeight + o.halfHeight + cfg.skinWidth) return;
        const float d = std::sqrt(d2);
        Vec3 away = d > 1e-6f ? Vec3(dx / d, 0, dz / d) : Vec3(s.serial < o.serial ? 1.0f : -1.0f, 0, 0);
        hits.push_back({o.controller, s.center - away * s.radius, away});
        if (rr > d) s.push += away * ((rr - d) * cfg.separation);
    };
    grid_.Query(s.center.x, s.center.z, reach,
                [&](int id, float ox, float oz) { touch(id, ox, oz, maxTouch); });
    for (int id : largeSlots_) {
        // A wide unit reaches farther than the grid assumes: measure it by its own size.
        const Slot& o = slots_[static_cast<size_t>(id)];
        touch(id, o.center.x, o.center.z, s.radius + o.radius + cfg.skinWidth);
    }
    const float pushLen = glm::length(s.push);
    if (pushLen > s.radius) s.push *= s.radius / pushLen;

    ++depth_;
    Report(cc, hits, moveDir, glm::length(end - start));
    --depth_;
    return grounded;
}

void ControllerSystem::Report(CharacterController& cc, std::vector<Hit>& hits, Vec3 moveDir,
                              float moveLength) {
    GameObject& object = cc.GetGameObject();
    const uint32_t heard = cc.ReportedLayers();
    for (size_t i = 0; i < hits.size(); ++i) {
        if (!object.ActiveInHierarchy()) break;
        const Hit h = hits[i];
        if (!h.collider->InWorld()) continue;  // switched off by an earlier report
        const int layer = h.collider->GetGameObject().Layer();
        if (layer >= 0 && layer < 32 && !((heard >> layer) & 1u)) continue;
        ControllerColliderHit hit{&cc,
                                  h.collider,
                                  &h.collider->GetGameObject(),
                                  h.collider->AttachedRigidbody(),
                                  h.point,
                                  h.normal,
                                  moveDir,
                                  moveLength};
        hooks_.Call(object, [&](Component& c) { c.OnControllerColliderHit(hit); });
    }
}

uint32_t ControllerSystem::LayersControllersMeet() const {
    uint32_t met = 0;
    for (const Slot& s : slots_)
        if (s.controller && s.layer >= 0 && s.layer < 32) met |= rules_.layerMatrix[s.layer];
    return met;
}

void ControllerSystem::TestObject(const btCollisionObject* object, uint32_t metLayers) {
    const ObjectTag* tag = BulletWorld::TagOf(object);
    if (!tag || !OnLayerAmong(tag, metLayers)) return;
    const float skin = rules_.controllers.skinWidth;
    btVector3 mn, mx;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), mn, mx);
    auto test = [&](int id, float, float) {
        Slot& s = slots_[static_cast<size_t>(id)];
        if (!s.controller || &s.controller->GetGameObject() == tag->gameObject) return;
        if (!rules_.LayersCollide(s.layer, tag->layer)) return;
        if (s.center.x + s.radius + skin < mn.x() || s.center.x - s.radius - skin > mx.x()) return;
        if (s.center.z + s.radius + skin < mn.z() || s.center.z - s.radius - skin > mx.z()) return;
        if (s.center.y + s.halfHeight + skin < mn.y() || s.center.y - s.halfHeight - skin > mx.y()) return;
        probe_->setCollisionShape(s.shape.get());
        probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(s.center)));
        ProbeCallback cb;
        cb.m_closestDistanceThreshold = skin;
        bullet_.World().contactPairTest(const_cast<btCollisionObject*>(object), probe_.get(), cb);
        if (!cb.hit || cb.distance > skin) return;
        BodyPair pair;
        pair.key = (static_cast<uint64_t>(s.serial) << 32) | tag->serial;
        pair.slot = id;
        pair.object = object;
        pair.point = cb.point;
        pair.normal = -cb.normalOnProbe;
        pairs_.push_back(pair);
    };
    const float reach = gridRadius_ + skin;
    grid_.QueryRect(mn.x() - reach, mn.z() - reach, mx.x() + reach, mx.z() + reach, test);
    for (int id : largeSlots_) test(id, 0, 0);
}

void ControllerSystem::DetectBodyContacts() {
    pairs_.clear();
    if (count_ > 0) {
        const uint32_t met = LayersControllersMeet();
        for (const btCollisionObject* object : bullet_.Movers()) TestObject(object, met);
    }
    std::sort(pairs_.begin(), pairs_.end(),
              [](const BodyPair& a, const BodyPair& b) { return a.key < b.key; });
    entered_.clear();
    size_t j = 0;
    for (const BodyPair& p : pairs_) {
        while (j < oldPairs_.size() && oldPairs_[j].key < p.key) ++j;
        if (j < oldPairs_.size() && oldPairs_[j].key == p.key) continue;
        BodyPair e = p;
        e.other = bullet_.ColliderOf(p.object, -1);
        e.body = bullet_.RigidbodyOf(p.object);
        e.otherVelocity = e.body ? e.body->Velocity() : Vec3(0);
        e.trigger = BulletWorld::IsTrigger(p.object);
        e.object = nullptr;  // not to be touched once reports begin
        entered_.push_back(e);
    }
    oldPairs_.swap(pairs_);
}

void ControllerSystem::DispatchBodyContacts() {
    for (const BodyPair& p : entered_) {
        const Slot& s = slots_[static_cast<size_t>(p.slot)];
        if (!s.controller || s.serial != static_cast<uint32_t>(p.key >> 32)) continue;
        CharacterController& cc = *s.controller;
        Collider* other = p.other;
        if (!other || !other->InWorld()) continue;
        GameObject& unit = cc.GetGameObject();
        GameObject& thing = other->GetGameObject();
        Rigidbody* rb = p.body;
        const Vec3 vUnit = cc.Velocity();
        const Vec3 vThing = p.otherVelocity;
        if (p.trigger) {
            hooks_.Call(thing, [&](Component& c) { c.OnTriggerEnter(cc); });
            if (cc.InWorld() && other->InWorld())
                hooks_.Call(unit, [&](Component& c) { c.OnTriggerEnter(*other); });
            continue;
        }
        const Collision forThing{&cc, &unit, nullptr, p.point, -p.normal, vThing - vUnit};
        const Collision forUnit{other, &thing, rb, p.point, p.normal, vUnit - vThing};
        hooks_.Call(thing, [&](Component& c) { c.OnCollisionEnter(forThing); });
        if (cc.InWorld() && other->InWorld())
            hooks_.Call(unit, [&](Component& c) { c.OnCollisionEnter(forUnit); });
    }
    entered_.clear();
}

}  // namespace eng
