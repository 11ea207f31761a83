#pragma once
// The two numbers a throw is aimed with, and the release: the base of the drag controls the aim
// preview (DicePathTip) reads. SpeedRate is the throw's strength as a fraction of the preview's
// horizontal speed; RotationRate is its yaw divided by 180 degrees. OnHandUp lets go of the throw;
// OnHandCancel drops the aim without throwing (a touch the system took away).

#include <functional>

#include "engine/core/Component.h"

class PathTipControl : public eng::Component {
public:
    float SpeedRate() const { return speedRate_; }
    float RotationRate() const { return rotationRate_; }

    std::function<void()> OnHandUp;
    std::function<void()> OnHandCancel;
    // Lowest speed rate the finger control produces.
    float SpeedRateLowerLimit = 0;
    // Whether a release may throw; the preview refreshes it every frame (a die is in hand).
    bool EnableDrag = false;

    virtual void ResetState() {}

protected:
    void SetSpeedRate(float rate) { speedRate_ = rate; }
    void SetRotationRate(float rate) { rotationRate_ = rate; }

private:
    float speedRate_ = 0;
    float rotationRate_ = 0;
};
