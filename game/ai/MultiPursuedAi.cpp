/*
 * Keeps Target on a counted pursuer while cards come and go, and passes the unit's own card to the
 * list when it is switched off.
 */
#include "game/ai/MultiPursuedAi.h"

#include "engine/core/GameObject.h"
#include "game/stickman/StickmanInfo.h"

void MultiPursuedAi::SetTarget(const FollowInfo& finfo) {
    // With 3 blood left and 3 pursuers counted, a fourth is refused, so its later departure finds
    // no card to remove.
    if (FollowedCount() >= CurrentBlood()) return;
    FollowedTargets.Add(finfo);
    if (!Target) Target = finfo.Target;
}

void MultiPursuedAi::OnTargetDisapper(const FollowInfo& fif) {
    if (!fif.Target) return;
    FollowedTargets.Remove(fif.Target);
    // With A, B and C counted and A as Target, A leaving moves it to B, while B leaving keeps A;
    // an emptied list gives nullptr.
    if (Target == fif.Target || !Target) Target = FollowedTargets.First();
}

void MultiPursuedAi::BeHitedByPlayer() {
    if (!LockHit()) UpdateStateOnHited();
}

void MultiPursuedAi::OnEnable() {
    EnemyAi::OnEnable();
    FollowedTargets.Clear();
    Target = nullptr;
}

void MultiPursuedAi::OnDisable() {
    EnemyAi::OnDisable();
    // Its pursuers hold its handler one by one, not the other way round: each is told here.
    FollowedTargets.NotifyAll(selfFollowInfo_);
}

void MultiPursuedAi::Update() {
    EnemyAi::Update();
    if (animatorSpeedSet_) return;
    animatorSpeedSet_ = true;
    if (StickmanInfo* info = GetGameObject().GetComponent<StickmanInfo>()) info->SetAnimatorSpeed(AnimatorSpeed);
}
