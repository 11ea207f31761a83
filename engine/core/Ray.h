#pragma once
// A half-line in world space: where it starts and the (unit) direction it runs in. Cameras make
// them from screen points; physics casts along them.

#include "engine/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
