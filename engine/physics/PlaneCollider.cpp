/*
 * Gives Collider a plane-kind geometry and the trigger flag, nothing more.
 */
#include "engine/physics/PlaneCollider.h"

namespace eng {

PlaneCollider::PlaneCollider(bool isTrigger)
    : Collider(ColliderGeometry{.kind = ColliderKind::Plane}, isTrigger) {}

}  // namespace eng
