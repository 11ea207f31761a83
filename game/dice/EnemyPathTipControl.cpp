/*
 * Steers a throw by tweening its yaw and its strength side by side. Aim turns the ground offset to
 * the target into two end values and starts a tween for each; each completion sets its own flag
 * and calls Arrived, which fires OnHandUp once both flags are up. Both tweens capture this and
 * carry it as their target, so one Kill stops the pair on a new aim, a reset or destruction.
 */
#include "game/dice/EnemyPathTipControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/dice/DicePathTip.h"

void EnemyPathTipControl::Awake() {
    SetRotationRate(1);
    SpeedRateCompleted = false;
    RotationRateCompleted = false;
}

void EnemyPathTipControl::Start() {
    if (TrgetTrf) Aim(TrgetTrf->GetTransform().Position());
}

void EnemyPathTipControl::OnDestroy() {
    GetScene().Tweens().Kill(this);
}

void EnemyPathTipControl::Aim(eng::Vec3 target) {
    const eng::Vec3 own = GetTransform().Position();
    const eng::Vec3 d{target.x - own.x, 0, target.z - own.z};
    const float distance = glm::length(d);
    if (distance > 1e-4f) {
        // Yaw as the engine counts it (0 up the lane, 90 to the right), in (-90, 270] so that the
        // aims down the lane, the usual case, come out between 0.5 and 1.5.
        float yaw = std::atan2(d.x, d.z) * eng::kRad2Deg;
        // An offset of x -1, z -1 gives -135, which becomes 225 and a rate of 1.25: a 45 degree
        // turn from the starting rate 1, where -0.75 would sweep 315 degrees.
        if (yaw <= -90.0f) yaw += 360.0f;
        TargetRotationRate = yaw / 180.0f;
    } else {
        TargetRotationRate = RotationRate();
    }
    TargetSpeedRate = DicePathTip ? DicePathTip->GetSpeedRateByDistance(distance) : 0.0f;

    eng::TweenRunner& tweens = GetScene().Tweens();
    // Comes before the flags are cleared and the new tweens start, so that a tween of the previous
    // aim cannot finish later and count for this one.
    tweens.Kill(this);
    SpeedRateCompleted = false;
    RotationRateCompleted = false;
    tweens
        .Float([this] { return RotationRate(); }, [this](float v) { SetRotationRate(v); }, TargetRotationRate,
               kRotationSeconds)
        .SetTarget(this)
        .OnComplete([this] {
            RotationRateCompleted = true;
            Arrived();
        });
    tweens
        .Float([this] { return SpeedRate(); }, [this](float v) { SetSpeedRate(v); }, TargetSpeedRate,
               kSpeedSeconds)
        .SetTarget(this)
        .OnComplete([this] {
            SpeedRateCompleted = true;
            Arrived();
        });
}

void EnemyPathTipControl::Arrived() {
    if (SpeedRateCompleted && RotationRateCompleted && OnHandUp) OnHandUp();
}

void EnemyPathTipControl::ResetState() {
    GetScene().Tweens().Kill(this);
    SetSpeedRate(0);
    SetRotationRate(1);
    TargetRotationRate = 1;
    TargetSpeedRate = 0;
    SpeedRateCompleted = false;
    RotationRateCompleted = false;
}
