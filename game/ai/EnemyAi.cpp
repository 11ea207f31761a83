#include "game/ai/EnemyAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/ai/DirectionAngleHelper.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/PlayerAi.h"
#include "game/scene/SceneMgr.h"

void EnemyAi::Awake() {
    StickmanAi::Awake();
    selfFollowInfo_.Target = &GetGameObject();
    // Through the virtual handler, so derived opponents get their own; the registry hears of every
    // release, so its search never skips an enemy that has just become free.
    selfFollowInfo_.OnTargetDisappearCallBack = [this](const FollowInfo& fif) {
        OnTargetDisapper(fif);
        if (EnemyQueueMgr* queue = EnemyQueueMgr::Instance()) queue->EnemyReleased(*this);
    };
}

void EnemyAi::Zpoistion(float value) {
    if (value == zpoistion_) return;
    zpoistion_ = value;
    if (EnemyQueueMgr* queue = EnemyQueueMgr::Instance()) queue->EnemyMoved(*this);
}

void EnemyAi::OnEnable() {
    FollowAi::OnEnable();
    lockHit_ = false;
    zpoistion_ = kUnplaced;
    GetTransform().SetEulerAngles(DirectionAngleHelper::Angles(-SceneMgr::SceneForward()));
    currentBlood_ = 1;
    if (EnemyQueueMgr* queue = EnemyQueueMgr::Instance()) queue->RegistEnemyAi(this);
}

void EnemyAi::OnDisable() {
    if (EnemyQueueMgr* queue = EnemyQueueMgr::Instance()) {
        // Gone with a parent object (the scene closing, say), it was not removed from the fight.
        if (GetGameObject().ActiveSelf() || !CountsAsRemoved())
            queue->ForgetEnemyAi(this);
        else
            queue->RemoveEnemyAi(this);
    }
    currentBlood_ = 0;
    FollowAi::OnDisable();
}

void EnemyAi::Update() {
    Zpoistion(GetTransform().LocalPosition().z);
}

void EnemyAi::OnWithoutTarget() {
    const eng::Vec3 back = -SceneMgr::SceneForward();
    if (back != backDirection_) {  // never equal to the first (not a number)
        backDirection_ = back;
        backAngleY_ = GetAbsoluteAngleY(DirectionAngleHelper::Angles(back).y);
    }
    TargetAngleY = backAngleY_;
}

void EnemyAi::OnTargetDisapper(const FollowInfo&) {
    Target = nullptr;
    onAiDisapper_ = nullptr;
}

void EnemyAi::RemoveSelf() {
    if (lockHit_) return;
    lockHit_ = true;
    GetGameObject().SetActive(false);
}

void EnemyAi::BeHitedByPlayer() {
    RemoveSelf();
}

void EnemyAi::OnColliderHit(const eng::ControllerColliderHit& hit) {
    if (!hit.gameObject || lockHit_) return;
    StickmanAi* other = FighterOf(hit);
    PlayerAi* player = other ? other->AsPlayer() : nullptr;
    if (player && !player->LockHit()) {
        player->BeHitedByEnemy();
        // The same blood lost as when the player's side reports the contact.
        BeHitedByPlayer();
        return;
    }
    if (hit.gameObject->Layer() == kHazardLayer) OnHazard();
}

void EnemyAi::OnCollisionEnter(const eng::Collision& collision) {
    if (!lockHit_ && collision.gameObject && collision.gameObject->Layer() == kHazardLayer) OnHazard();
}
