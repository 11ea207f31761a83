/*
 * Stores a sphere's radius as its absolute value and changes one field at a time on a copy of the
 * whole geometry, so the other fields survive.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace eng {

SphereCollider::SphereCollider(float radius, Vec3 center, bool isTrigger)
    : Collider(ColliderGeometry{.kind = ColliderKind::Sphere, .center = center, .radius = std::abs(radius)},
               isTrigger) {}

void SphereCollider::SetRadius(float radius) {
    ColliderGeometry g = Geometry();
    g.radius = std::abs(radius);
    SetGeometry(g);
}

void SphereCollider::SetCenter(Vec3 center) {
    ColliderGeometry g = Geometry();
    g.center = center;
    SetGeometry(g);
}

}  // namespace eng
