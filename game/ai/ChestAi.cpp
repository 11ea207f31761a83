#include "game/ai/ChestAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "game/ai/CoinShow.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/core/PlayControl.h"

void ChestAi::Awake() {
    EnemyAi::Awake();
    oriScale_ = GetTransform().LocalScale();
}

void ChestAi::OnEnable() {
    FollowAi::OnEnable();
    LockHit(false);
    CurrentBlood(0);
    // Its place never changes: known from the start, so it sorts like any enemy.
    Zpoistion(GetTransform().LocalPosition().z);
    if (EnemyQueueMgr* queue = EnemyQueueMgr::Instance()) queue->RegistEnemyAi(this);
    touchedCount_ = 0;
    GetScene().Tweens().Kill(GetTransform());
    GetTransform().SetLocalScale(oriScale_);
    if (CoinTip3D) CoinTip3D->UpdateCoin(0);
}

void ChestAi::OnDisable() {
    EnemyAi::OnDisable();
    GetScene().Tweens().Kill(GetTransform());
}

void ChestAi::BeHitedByPlayer() {
    Hit();
}

void ChestAi::Hit() {
    // Units halted against the chest after the countdown still touch it: they pay nothing.
    if (!PlayControl::IsPlaying()) return;
    ++touchedCount_;
    if (CoinTip3D) CoinTip3D->UpdateCoin(touchedCount_ * kCoinsPerHit);
    PlayControl::Current().OnTouchedChest();
    HitAnimation();
    if (Effect) Effect->ShowEffect(GetTransform().Position(), kCoinsThrown);
}

void ChestAi::HitAnimation() {
    eng::TweenRunner& tweens = GetScene().Tweens();
    eng::Transform& t = GetTransform();
    // A bump still running starts again from where it is, so the chest never ends up bigger.
    tweens.Kill(t);
    tweens.Scale(t, oriScale_ * kBumpScale, kBumpSeconds).OnComplete([this] {
        GetScene().Tweens().Scale(GetTransform(), oriScale_, kBumpSeconds);
    });
}
