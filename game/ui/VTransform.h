#pragma once
// A placement handed to an animation: scale, position and angles. A new one holds zeros.

#include "engine/core/Math.h"

struct VTransform {
    eng::Vec3 scale{0};
    eng::Vec3 position{0};
    eng::Vec3 angle{0};
};
