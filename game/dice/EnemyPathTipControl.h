#pragma once
// A computer-driven aim: it moves the two aim numbers towards a target and lets go of the throw
// when both have arrived. The yaw turns over 1.5 s and the strength over 2.5 s (the game's default
// easing); whichever arrives second releases. It aims once, on its first frame, at TrgetTrf; Aim
// aims again at any point.
//
// The yaw is the direction from this object to the target on the ground, so a target up the lane
// is aimed at as truly as one down it, and the strength carries the throw the whole ground distance
// to the target, sideways part included. A target right under the thrower keeps the yaw it has.

#include "engine/core/Math.h"
#include "game/dice/PathTipControl.h"

namespace eng {
class GameObject;
}
class DicePathTip;

class EnemyPathTipControl : public PathTipControl {
public:
    static constexpr float kRotationSeconds = 1.5f;
    static constexpr float kSpeedSeconds = 2.5f;

    eng::GameObject* TrgetTrf = nullptr;
    ::DicePathTip* DicePathTip = nullptr;
    float TargetRotationRate = 1;
    float TargetSpeedRate = 0;
    bool SpeedRateCompleted = false;
    bool RotationRateCompleted = false;

    // Starts turning and strengthening the aim towards world point `target`.
    void Aim(eng::Vec3 target);
    void ResetState() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    void Arrived();
};
