#pragma once
// Casts physics rays from a die: what lies in a direction from the die's centre, the die itself left
// out.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

class DiceRay : public eng::Component {
public:
    // The first object met by a ray from the die's world position along `rayDir` (any length but
    // zero) within `len` units, or nullptr.
    eng::GameObject* RayResult(eng::Vec3 rayDir, float len) const;

    bool WantsFrameCalls() const override { return false; }
};
