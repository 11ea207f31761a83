#pragma once
// An anchor tying an upgrade item on the start screen to the thing it upgrades in the 3D scene:
// the dice hand, or one of the player's three spawn stands. UIPosition is where that object shows
// on the canvas, in canvas units from the canvas's centre, worked out anew on every read.

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

enum class UpgradePositionType : int32_t { DicePosition = 0, PlayerBirth_0 = 1, PlayerBirth_1 = 2, PlayerBirth_2 = 3 };

struct UpgradePosition {
    eng::GameObject* Obj = nullptr;
    UpgradePositionType PositionType = UpgradePositionType::DicePosition;

    // (x, y, 0); zero without an object.
    eng::Vec3 UIPosition() const;
};
