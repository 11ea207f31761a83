#pragma once
// What the contact hooks of a component receive. Physics calls them after the simulation of a fixed
// step (OnCollisionEnter, OnTriggerEnter) or during CharacterController::SimpleMove
// (OnControllerColliderHit), on every component of the object concerned, enabled or not, as long as
// the object is active. Pointers stay valid for the rest of the frame (destroys are deferred).

#include "engine/core/Math.h"

namespace eng {

class Collider;
class CharacterController;
class GameObject;
class Rigidbody;

// A pair that started touching in this step, as seen from one side. `collider` and `gameObject`
// are the OTHER side; `normal` points from the other side towards this one; `relativeVelocity` is
// this side's velocity minus the other's (a unit's controller counts with its last move's velocity).
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's body, or null for static geometry and units
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

// One collider a character controller touched during its own move. `collider`/`gameObject` are
// what was touched (a wall, the ground, a die, another unit's controller); `normal` points from the
// touched surface towards the mover.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 moveDirection{0, 0, 0};  // direction of the move that touched it (unit length or zero)
    float moveLength = 0;         // how far the mover went in this move
};

}  // namespace eng
