/*
 * Pairs a player unit with an enemy and takes it out of play on contact. FindEnemy gives each side
 * the other's follow card, and the card built in Awake calls back into OnTargetDisapper, which
 * searches again. The contact paths end in RemoveSelf, and lockHit_ keeps a removed unit from
 * being hit twice before OnEnable resets it.
 */
#include "game/ai/PlayerAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/ai/DirectionAngleHelper.h"
#include "game/ai/EnemyAi.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/scene/SceneMgr.h"
#include "game/services/VibrateMgr.h"

void PlayerAi::Awake() {
    StickmanAi::Awake();
    selfFollowInfo_.Target = &GetGameObject();
    selfFollowInfo_.OnTargetDisappearCallBack = [this](const FollowInfo& fif) { OnTargetDisapper(fif); };
}

void PlayerAi::OnEnable() {
    FollowAi::OnEnable();
    lockHit_ = false;
    if (PlayerQueueMgr* players = PlayerQueueMgr::Instance()) players->RegistPlayerAi(this);
    GetTransform().SetEulerAngles(DirectionAngleHelper::Angles(SceneMgr::SceneForward()));
}

void PlayerAi::OnDisable() {
    if (PlayerQueueMgr* players = PlayerQueueMgr::Instance()) players->RemovePlayerAi(this);
    FollowAi::OnDisable();
}

void PlayerAi::FindEnemy() {
    if (Target || !aiEnable_) return;
    EnemyQueueMgr* queue = EnemyQueueMgr::Instance();
    EnemyAi* e = queue ? queue->GetFirstReleaseEnemy() : nullptr;
    if (e && e->AiEnable()) {
        e->SetTarget(selfFollowInfo_);
        SetTarget(e->SelfFollowInfo());
        return;
    }
    // With no enemy to pair with, the heading falls back to the scene's forward direction.
    TargetAngleY = GetAbsoluteAngleY(DirectionAngleHelper::Angles(SceneMgr::SceneForward()).y);
}

void PlayerAi::OnTargetDisapper(const FollowInfo&) {
    // The old pairing is cleared before the search because FindEnemy returns at once while Target
    // is set.
    Target = nullptr;
    onAiDisapper_ = nullptr;
    FindEnemy();
}

void PlayerAi::RemoveSelf() {
    // The lock is set before the object is switched off, so a contact reported during or after the
    // switch returns early.
    lockHit_ = true;
    GetGameObject().SetActive(false);
}

void PlayerAi::BeHitedByEnemy() {
    if (lockHit_) return;
    RemoveSelf();
    if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
}

void PlayerAi::OnColliderHit(const eng::ControllerColliderHit& hit) {
    if (!hit.gameObject || lockHit_) return;
    // Every fighter walks on a controller: the ground, walls and props are not looked through.
    StickmanAi* other = FighterOf(hit);
    EnemyAi* enemy = other ? other->AsEnemy() : nullptr;
    if (enemy && !enemy->LockHit()) {
        // The unit locks itself before the enemy is told, so further contacts from the same move
        // cannot cost a second blood.
        RemoveSelf();
        enemy->BeHitedByPlayer();
        if (VibrateMgr* vibrate = VibrateMgr::Instance()) vibrate->Vibrate();
        return;
    }
    // A locked enemy also falls through to this test, and removes the unit only if its object is
    // on the hazard layer.
    if (hit.gameObject->Layer() == kHazardLayer) RemoveSelf();
}

void PlayerAi::OnCollisionEnter(const eng::Collision& collision) {
    if (!lockHit_ && collision.gameObject && collision.gameObject->Layer() == kHazardLayer) RemoveSelf();
}
