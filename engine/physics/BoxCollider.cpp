/*
 * Keeps a box's size and centre in the base collider's geometry, each size component stored
 * without its sign, so (-2, 1, 1) becomes (2, 1, 1).
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace eng {

BoxCollider::BoxCollider(Vec3 size, Vec3 center, bool isTrigger)
    : Collider(ColliderGeometry{.kind = ColliderKind::Box, .center = center, .size = glm::abs(size)},
               isTrigger) {}

void BoxCollider::SetSize(Vec3 size) {
    ColliderGeometry g = Geometry();
    g.size = glm::abs(size);
    SetGeometry(g);
}

void BoxCollider::SetCenter(Vec3 center) {
    ColliderGeometry g = Geometry();
    g.center = center;
    SetGeometry(g);
}

}  // namespace eng
