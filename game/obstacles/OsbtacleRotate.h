#pragma once
// An obstacle that turns about its vertical axis by RotateStep degrees every physics step, from
// its parent's heading each time it is switched on. Put it on a kinematic body.

#include "engine/core/Component.h"

class OsbtacleRotate : public eng::Component {
public:
    float RotateStep = 0.05f;  // degrees per physics step

    void OnEnable() override;
    void FixedUpdate() override;

private:
    // The turn is kept as a plain angle: reading it back out of the rotation every step would cost
    // a round trip through Euler angles and drift.
    float angleY_ = 0;
};
