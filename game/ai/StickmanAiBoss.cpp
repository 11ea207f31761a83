#include "game/ai/StickmanAiBoss.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyBoss.h"
#include "game/core/PlayControl.h"

int32_t StickmanAiBoss::EnemyBlood() const {
    return EnemyBoss::BloodForLevel(EnemyBoss::SavedLevel());
}

void StickmanAiBoss::Awake() {
    MultiPursuedAi::Awake();
    // Room for a pursuer per blood of the top band, so counting them never allocates in play.
    FollowedTargets.Reserve(static_cast<size_t>(EnemyBoss::BossBlood.back()));
}

void StickmanAiBoss::OnEnable() {
    MultiPursuedAi::OnEnable();
    CurrentBlood(EnemyBlood());
    if (BloodImgTrf) {
        BloodImgTrf->GetTransform().SetLocalScale({1, 1, 1});
        BloodImgTrf->GetTransform().SetLocalPosition({0, 0, 0});
    }
}

void StickmanAiBoss::UpdateStateOnHited() {
    const int32_t before = CurrentBlood();
    CurrentBlood(before - 1);
    if (before <= 1) {
        // Its blood is gone: out of play, which counts the one enemy of the level removed.
        LockHit(true);
        GetGameObject().SetActive(false);
    }
    ShowBlood();
}

void StickmanAiBoss::ShowBlood() {
    if (!BloodImgTrf) return;
    const int32_t full = EnemyBlood();
    const float r = full > 0 ? static_cast<float>(CurrentBlood()) / static_cast<float>(full) : 0.0f;
    BloodImgTrf->GetTransform().SetLocalScale({r, 1, 1});
    BloodImgTrf->GetTransform().SetLocalPosition({(1 - r) * 0.5f, 0, 0});
}

void StickmanAiBoss::OnHazard() {
    if (LockHit()) return;
    LockHit(true);
    GetGameObject().SetActive(false);
    PlayControl::Current().OnOpponentLost();
}
