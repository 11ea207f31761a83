#include "game/ai/DirectionAngleHelper.h"

#include "engine/core/ProcessReset.h"
#include "engine/core/Transform.h"

DirectionAngleHelper* DirectionAngleHelper::instance_ = nullptr;

void DirectionAngleHelper::Awake() {
    eng::ProcessReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void DirectionAngleHelper::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

eng::Vec3 DirectionAngleHelper::ChangeDirectionToAngle(eng::Vec3 dir) {
    eng::Transform& t = GetTransform();
    if (glm::dot(dir, dir) > 1e-12f) t.SetRotation(eng::LookRotation(dir));
    return t.EulerAngles();
}

eng::Vec3 DirectionAngleHelper::Angles(eng::Vec3 dir) {
    if (instance_) return instance_->ChangeDirectionToAngle(dir);
    return eng::EulerFromQuat(eng::LookRotation(dir));
}
