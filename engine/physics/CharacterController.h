#pragma once
// A walking unit's collision capsule and mover: an upright capsule of `radius` and full `height`
// around `center` (local space, scaled with the object: radius by the larger of x and z, height by
// y). Controllers are kept OUT of the rigid-body simulation so that a thousand of them stay cheap:
//  - SimpleMove(velocity) moves at once (inside the caller's FixedUpdate) by velocity x fixed step
//    across the ground (its vertical part is ignored), adds gravity (the world's), slides along
//    walls, obstacles and dice it runs into, and lands on the ground below (on what faces up: a
//    side it only touches is no floor). Static and moving geometry and rigid bodies block it;
//    other controllers do not: touching units are reported and pushed gently apart over the next
//    moves, never stacked or blocked.
//  - An upright static or kinematic box that has moved into the capsule since its last move (a
//    sliding or turning obstacle, a block put on it by code) puts it out first, the shortest way
//    across the ground to a skin's width off the box, and is reported as touched. Boxes no higher
//    than the step lift above the feet are stood on instead; simulated bodies (dice) never push.
//  - During the move it calls OnControllerColliderHit on its own object's components once per
//    collider touched: what it ran into, the ground it stands on, and every other controller it
//    touches afterwards (layer matrix applies). Two walking units that touch therefore both hear of
//    it, each in its own move; a controller that does not move hears nothing. Only colliders on
//    the layers in `reportedLayers` (bit n: layer n; all by default) are reported: the others
//    block and carry it as ever, unheard (a unit that cares for units and hazards need not hear
//    the ground it stands on every step).
//  - A rigid body (a die) or a trigger that comes to touch a controller is reported after the
//    step as a new pair to both sides: OnCollisionEnter (OnTriggerEnter for triggers) on the body's
//    components with this controller as the collider, and on this object's components with the
//    body's collider, object and layer. Dice are not deflected by units.
//  - Ray casts do not hit controllers.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace eng {

struct CharacterControllerDef {
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 center{0, 1, 0};
    uint32_t reportedLayers = 0xffffffffu;  // the layers whose colliders its moves report
};

class CharacterController : public Collider {
public:
    explicit CharacterController(CharacterControllerDef def = {});
    ~CharacterController() override;

    // Moves horizontally by velocity x fixed step, applies gravity, slides; true when grounded after.
    bool SimpleMove(Vec3 velocity);
    bool IsGrounded() const { return grounded_; }
    // The velocity of the last move (what actually happened, falling included).
    Vec3 Velocity() const { return velocity_; }

    float Radius() const { return Geometry().radius; }
    float Height() const { return Geometry().height; }
    Vec3 Center() const { return Geometry().center; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetCenter(Vec3 center);
    uint32_t ReportedLayers() const { return reportedLayers_; }
    void SetReportedLayers(uint32_t layers) { reportedLayers_ = layers; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class ControllerSystem;
    Vec3 velocity_{0, 0, 0};
    float fallSpeed_ = 0;  // downward speed accumulated by gravity while airborne
    bool grounded_ = false;
    uint32_t reportedLayers_;
};

}  // namespace eng
