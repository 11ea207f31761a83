#pragma once
// A capsule collider: radius, full height (caps included; never less than twice the radius),
// centre, and the local axis it lies along (0 = x, 1 = y, 2 = z).

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vec3 center = {0, 0, 0},
                             int direction = 1, bool isTrigger = false);
    float Radius() const { return Geometry().radius; }
    float Height() const { return Geometry().height; }
    Vec3 Center() const { return Geometry().center; }
    int Direction() const { return Geometry().direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetCenter(Vec3 center);
    void SetDirection(int direction);
};

}  // namespace eng
