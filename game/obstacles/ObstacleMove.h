#pragma once
// An obstacle that slides to and fro along its parent's x axis: each physics step it moves
// MoveStep along x and turns round once it has reached ±MoveDistance, so it may pass either end
// by less than one step before it turns. It starts from the middle, heading StartMoveDir, each time
// it is switched on. Put it on a kinematic body under an object that places the sweep.

#include <cstdint>

#include "engine/core/Component.h"

class ObstacleMove : public eng::Component {
public:
    float MoveDistance = 1;  // half the width of the sweep, in the parent's x units
    float MoveStep = 0.02f;  // distance moved per physics step
    int32_t StartMoveDir = 1;
    int32_t MoveDir = 1;

    void OnEnable() override;
    void FixedUpdate() override;
};
