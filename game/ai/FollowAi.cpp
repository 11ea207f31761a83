/*
 * Steers a unit in two steps after the base class's Ai: GetTargetDirection sets TargetAngleY, then
 * UpdateAiAngle turns the transform towards it. Both take the current yaw from Heading.
 */
#include "game/ai/FollowAi.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/DirectionAngleHelper.h"

void FollowAi::Ai() {
    StickmanAi::Ai();
    GetTargetDirection();
    UpdateAiAngle();
}

void FollowAi::GetTargetDirection() {
    if (!Target) {
        OnWithoutTarget();
        return;
    }
    const eng::Vec3 dir =
        GetDirectionByPosition(GetTransform().Position(), Target->GetTransform().Position());
    if (glm::dot(dir, dir) < 1e-12f) {
        TargetAngleY = GetAbsoluteAngleY(Heading().y);
        return;
    }
    TargetAngleY = GetAbsoluteAngleY(DirectionAngleHelper::Angles(dir).y);
}

float FollowAi::TurnTowards(float c, float t, float m) {
    const float d = std::abs(c - t);
    // Measured along the shorter arc, so 358 -> 2 snaps instead of overshooting through 0.
    const float arc = d > 180.0f ? 360.0f - d : d;
    if (arc <= m) return t;
    // From 350 to 20 with m = 6, d is 330, so the turn goes up to 356. The result can leave [0,
    // 360), which the caller wraps.
    if (c > t) return d >= 180.0f ? c + m : c - m;
    if (c < t) return d >= 180.0f ? c - m : c + m;
    return c;
}

eng::Vec3 FollowAi::Heading() const {
    const eng::Transform& tr = GetTransform();
    return tr.Rotation() == turned_ ? turnedEuler_ : tr.EulerAngles();
}

void FollowAi::UpdateAiAngle() {
    eng::Transform& tr = GetTransform();
    const eng::Vec3 e = Heading();
    const float c = GetAbsoluteAngleY(e.y);
    const float next = TurnTowards(c, TargetAngleY, MinSpaceY);
    if (next == c) return;
    turnedEuler_ = {e.x, eng::WrapDegrees(next), e.z};
    tr.SetEulerAngles(turnedEuler_);
    // Read back from the transform, so the exact comparison in Heading matches what the transform
    // itself returns.
    turned_ = tr.Rotation();
}

void FollowAi::OnWithoutTarget() {
    TargetAngleY = GetAbsoluteAngleY(Heading().y);
}

void FollowAi::SetTarget(const FollowInfo& finfo) {
    Target = finfo.Target;
    onAiDisapper_ = finfo.OnTargetDisappearCallBack;
}

void FollowAi::OnEnable() {
    StickmanAi::OnEnable();
    onAiDisapper_ = nullptr;
    aiEnable_ = true;
    Target = nullptr;
}

void FollowAi::OnDisable() {
    // The handler is moved out and called last, so it finds this unit already without a target,
    // and nothing it sets here is wiped afterwards.
    Callback kept = std::move(onAiDisapper_);
    Target = nullptr;
    aiEnable_ = false;
    onAiDisapper_ = nullptr;
    if (kept) kept(selfFollowInfo_);
}
