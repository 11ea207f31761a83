/*
 * Works out pitch and yaw by trigonometry in a static conversion, on which the member call builds
 * a memory of its last usable result, so a zero vector keeps the previous heading.
 */
#include "game/ai/DirectionAngleHelper.h"

#include <cmath>

#include "game/core/GameReset.h"

DirectionAngleHelper* DirectionAngleHelper::instance_ = nullptr;

void DirectionAngleHelper::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void DirectionAngleHelper::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

eng::Vec3 DirectionAngleHelper::ChangeDirectionToAngle(eng::Vec3 dir) {
    if (glm::dot(dir, dir) > 1e-12f) last_ = Angles(dir);
    return last_;
}

eng::Vec3 DirectionAngleHelper::Angles(eng::Vec3 dir) {
    const float len = glm::length(dir);
    if (len < 1e-6f) return {0, 0, 0};
    const eng::Vec3 f = dir / len;
    const float ground = std::sqrt(f.x * f.x + f.z * f.z);
    // Nearly vertical: the engine's own choice of axes and its gimbal handling.
    if (ground < 0.015f) return eng::EulerFromQuat(eng::LookRotation(dir));
    // For (0, 1, 1) the pitch is asin(-0.707), or -45 degrees, wrapped to 315, and the yaw is 0.
    return {eng::WrapDegrees(eng::Asin(-f.y) * eng::kRad2Deg),
            eng::WrapDegrees(eng::Atan2(f.x, f.z) * eng::kRad2Deg), 0};
}
