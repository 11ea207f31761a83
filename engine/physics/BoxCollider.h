#pragma once
// A box collider: full size and centre in the object's local space (scaled with the object).

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = {1, 1, 1}, Vec3 center = {0, 0, 0}, bool isTrigger = false);
    Vec3 Size() const { return Geometry().size; }
    Vec3 Center() const { return Geometry().center; }
    void SetSize(Vec3 size);
    void SetCenter(Vec3 center);
};

}  // namespace eng
