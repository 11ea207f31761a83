#pragma once
// The swinging drag hint: it rocks about its z axis between −4 and +4 degrees, RotationSpace
// degrees per frame (not scaled by frame time). The internal angle turns back just beyond ±4.15,
// and the frames it spends beyond ±4 hold the rotation still. Every enabling restarts it from 0.
// All in 32-bit floats, as the hint's timing depends on their rounding.

#include "engine/core/Component.h"

class DragTipAni : public eng::Component {
public:
    float RotationSpace = 0.1f;
    int RotationDir = 1;
    float Angle = 0;

    void OnEnable() override;
    void Update() override;
};
