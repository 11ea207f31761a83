#pragma once
// Private to engine/physics: the character controllers, kept out of Bullet's world. Each unit is
// an upright capsule in a dense table and a hashed ground grid. A move sweeps the capsule through
// Bullet's world (walls, obstacles, hazards, dice: a few dozen objects, so a sweep is cheap), then
// looks up the grid cells around it for other units. After each simulation step the few Bullet
// objects that can come to a unit by themselves (dice, kinematic and code-moved colliders,
// triggers) look up the grid around their bounds, and new touches are reported to both sides.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HookCaller.h"
#include "engine/physics/PhysicsRules.h"
#include "engine/physics/UnitGrid.h"

namespace eng {

class BulletWorld;
class CharacterController;
class Collider;
class Rigidbody;

class ControllerSystem {
public:
    struct Candidate {
        const btCollisionObject* object = nullptr;
    };

    ControllerSystem(const PhysicsRules& rules, BulletWorld& bullet);
    ~ControllerSystem();
    ControllerSystem(const ControllerSystem&) = delete;
    ControllerSystem& operator=(const ControllerSystem&) = delete;

    int Add(CharacterController& controller);
    void Remove(int slot);
    // One more (+1) or one fewer (-1) controller made, switched on or not: the slots, with their
    // sweep shapes, and the lists over them are made ready for all of them, so that pooled units
    // coming back on together never grow them in play.
    void KeepRoom(int change);
    void ShapeChanged(int slot);
    bool SimpleMove(int slot, Vec3 velocity, float dt);

    // Takes over positions written by code.
    void Sync();
    // After the Bullet step: bodies, triggers and moved colliders touching units; reports new pairs.
    void DetectBodyContacts();
    void DispatchBodyContacts();
    void SettingsChanged();

    int Count() const { return count_; }
    int SweepsSinceStep() const { return sweeps_; }
    void ResetSweepCount() { sweeps_ = 0; }
    // The next move takes over every pose written by code first (set after each step).
    void RequestSync() { needSync_ = true; }

private:
    struct Slot {
        CharacterController* controller = nullptr;  // null = free
        uint32_t serial = 0;
        Vec3 center{0, 0, 0};  // world centre of the capsule
        Vec3 offset{0, 0, 0};  // centre minus object position
        float radius = 0.5f;   // scaled
        float halfHeight = 1;  // scaled, caps included
        int layer = 0;
        bool large = false;  // wider than the grid takes; kept in largeSlots_
        Vec3 push{0, 0, 0};  // separation from other units, undone over the next move
        uint64_t version = ~0ull;
        Vec3 builtScale{0, 0, 0};
        std::unique_ptr<btCapsuleShape> shape;  // the sweep shape (radius, cylinder part)
        std::unique_ptr<btSphereShape> foot;    // its lower cap, for the cheaper sweep down
    };
    struct Hit {
        Collider* collider = nullptr;
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 1, 0};
    };
    struct BodyPair {
        uint64_t key = 0;  // controller serial << 32 | Bullet object serial
        int slot = -1;
        const btCollisionObject* object = nullptr;
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 1, 0};  // from the Bullet object towards the unit
        // Resolved for new pairs before any report (a report may free the Bullet object).
        Collider* other = nullptr;
        Rigidbody* body = nullptr;
        Vec3 otherVelocity{0, 0, 0};
        bool trigger = false;
    };

    void MakeSlot();  // one more slot at the end, not given out yet, its shapes made
    void Refresh(Slot& s, int slot, bool force);
    void Place(Slot& s, int slot);
    bool Sweep(const Slot& s, const btConvexShape& shape, const btVector3& from, const btVector3& to,
               float& fraction, btVector3& normal, btVector3& point, Collider*& hit, Vec3 moveDir,
               float facing);
    // Fills candidates_ with what a unit could meet inside the box; false when there is nothing.
    bool Gather(const Slot& s, const btVector3& mn, const btVector3& mx);
    // Once per step, one broadphase query around the whole crowd (see nearby_).
    void GatherNearby();
    bool AllBoxes() const;
    // How far the unit must go across the ground to leave the static and kinematic boxes among the
    // candidates that it is inside (they moved into it); each one it leaves is added to `hits`.
    Vec3 PushOut(const Slot& s, std::vector<Hit>& hits);
    void Report(CharacterController& cc, std::vector<Hit>& hits, Vec3 moveDir, float moveLength);
    void TestObject(const btCollisionObject* object, uint32_t metLayers);
    // The layers some controller collides with: an object on any other layer meets no unit.
    uint32_t LayersControllersMeet() const;

    const PhysicsRules& rules_;
    BulletWorld& bullet_;
    UnitGrid grid_;
    std::vector<Slot> slots_;  // the first opened_ have been given out; the rest are made ready
    size_t opened_ = 0;
    std::vector<int> free_;
    std::vector<int> largeSlots_;
    size_t room_ = 0;  // controllers that exist
    int count_ = 0;
    uint32_t nextSerial_ = 1;
    int sweeps_ = 0;
    bool needSync_ = true;
    float largeRadius_ = 0.5f;               // units wider than this stay out of the grid
    float gridRadius_ = 0;                   // the widest unit ever put in the grid (since it was last empty)
    std::vector<std::unique_ptr<std::vector<Hit>>> hitStack_;  // one buffer per nested move, each in place
    int depth_ = 0;
    std::unique_ptr<btCollisionObject> probe_;  // stands in for a unit in contact tests
    std::vector<BodyPair> pairs_, oldPairs_, entered_;
    std::vector<Candidate> candidates_;  // scratch of one move (filled and used before its reports)
    // Every broadphase object around the crowd with its tree box, in the order the tree gives
    // them. A box inside the region overlaps exactly those of them a query of the tree would
    // give, in the same order, for as long as the tree is unchanged: each unit's two queries a
    // step are a short scan of this list instead of two walks down the tree. A move outside the
    // region, or after something changed the tree, asks the tree itself.
    struct Nearby {
        const btCollisionObject* object = nullptr;
        btVector3 mn, mx;
    };
    std::vector<Nearby> nearby_;
    btVector3 regionMin_{0, 0, 0}, regionMax_{0, 0, 0};
    uint64_t nearbyChanges_ = ~0ull;  // the tree's change count the list was made at
    HookCaller hooks_;
};

}  // namespace eng
