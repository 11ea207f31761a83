#pragma once
// A sphere collider: radius and centre in the object's local space (radius scaled by the largest axis).

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {0, 0, 0}, bool isTrigger = false);
    float Radius() const { return Geometry().radius; }
    Vec3 Center() const { return Geometry().center; }
    void SetRadius(float radius);
    void SetCenter(Vec3 center);
};

}  // namespace eng
