/*
 * Keeps a capsule's geometry record; each setter copies the current record, replaces one field and
 * hands the whole to SetGeometry, which also notifies the physics world while the collider is
 * registered.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Sizes count by magnitude, so a radius of -0.5 is stored as 0.5; a direction of 5 is clamped to
// 2, and -1 to 0.
CapsuleCollider::CapsuleCollider(float radius, float height, Vec3 center, int direction, bool isTrigger)
    : Collider(ColliderGeometry{.kind = ColliderKind::Capsule,
                                .center = center,
                                .radius = std::abs(radius),
                                .height = std::abs(height),
                                .direction = std::clamp(direction, 0, 2)},
               isTrigger) {}

void CapsuleCollider::SetRadius(float radius) {
    ColliderGeometry g = Geometry();
    g.radius = std::abs(radius);
    SetGeometry(g);
}

void CapsuleCollider::SetHeight(float height) {
    ColliderGeometry g = Geometry();
    g.height = std::abs(height);
    SetGeometry(g);
}

void CapsuleCollider::SetCenter(Vec3 center) {
    ColliderGeometry g = Geometry();
    g.center = center;
    SetGeometry(g);
}

void CapsuleCollider::SetDirection(int direction) {
    ColliderGeometry g = Geometry();
    g.direction = std::clamp(direction, 0, 2);
    SetGeometry(g);
}

}  // namespace eng
