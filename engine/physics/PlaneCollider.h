#pragma once
// An endless flat collider through the object's position, facing the object's up axis. Always
// static: on an object with a Rigidbody it is left out of the body (and the dev log says so).

#include "engine/physics/Collider.h"

namespace eng {

class PlaneCollider : public Collider {
public:
    explicit PlaneCollider(bool isTrigger = false);
};

}  // namespace eng
