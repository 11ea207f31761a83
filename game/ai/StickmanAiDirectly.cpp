/*
 * Turns remaining blood into body size. Each hit takes one blood, and the new scale is worked out
 * from the scale recorded in Awake, not from the current one, so an interrupted tween leaves no
 * error behind. Awake has to run before OnEnable, which restores that recorded scale.
 */
#include "game/ai/StickmanAiDirectly.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "game/services/VibrateMgr.h"

void StickmanAiDirectly::Awake() {
    MultiPursuedAi::Awake();
    oriScale_ = GetTransform().LocalScale();
    FollowedTargets.Reserve(64);
}

eng::Vec3 StickmanAiDirectly::ScaleDec() const {
    if (EnemyBlood <= 1) return eng::Vec3(0);
    // With a scale of 3, MinScale 1.5 and EnemyBlood 4, each hit takes off 0.5.
    return (oriScale_ - eng::Vec3(MinScale)) / static_cast<float>(EnemyBlood - 1);
}

void StickmanAiDirectly::OnEnable() {
    MultiPursuedAi::OnEnable();
    GetScene().Tweens().Kill(GetTransform());
    GetTransform().SetLocalScale(oriScale_);
    CurrentBlood(std::max(EnemyBlood, 1));
}

void StickmanAiDirectly::OnDisable() {
    MultiPursuedAi::OnDisable();
    GetScene().Tweens().Kill(GetTransform());
}

void StickmanAiDirectly::UpdateStateOnHited() {
    const int32_t before = CurrentBlood();
    CurrentBlood(before - 1);
    if (before > 1) {
        UpdateScale();
        return;
    }
    LockHit(true);
    GetGameObject().SetActive(false);
}

void StickmanAiDirectly::UpdateScale() {
    // The inner max keeps the upper bound from falling below 0, which clamp requires when
    // EnemyBlood is 0.
    const int32_t hits = std::clamp(EnemyBlood - CurrentBlood(), 0, std::max(EnemyBlood - 1, 0));
    eng::TweenRunner& tweens = GetScene().Tweens();
    tweens.Kill(GetTransform());
    tweens.Scale(GetTransform(), oriScale_ - ScaleDec() * static_cast<float>(hits), kShrinkSeconds);
}

void StickmanAiDirectly::HitedByDice() {
    if (LockHit() || CurrentBlood() != 1) return;
    UpdateStateOnHited();
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
}
