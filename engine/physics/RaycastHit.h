#pragma once
// The first thing a ray cast met.

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;  // from the ray's origin along its (normalised) direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null for static geometry
};

}  // namespace eng
