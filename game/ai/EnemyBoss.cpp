/*
 * Keeps the boss waiting on its stand and brings it on when a boss level starts. Show arms the
 * state as WaitingToStart; LateUpdate watches for play to begin, moves the state to Playing and
 * calls Play, so the entrance cannot repeat until Show arms it again. Boss and stand take their
 * materials from one variant, so they match.
 */
#include "game/ai/EnemyBoss.h"

#include <algorithm>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PlayControl.h"
#include "game/core/GameReset.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/stickman/StickmanInfo.h"

EnemyBoss* EnemyBoss::instance_ = nullptr;

// Integer division makes the bands: level 11 gives band 2 and 30 blood, while level 100 gives 25,
// clamped to 17, and so 105.
int32_t EnemyBoss::BloodForLevel(int32_t level) {
    const int32_t n = static_cast<int32_t>(BossBlood.size());
    // Below level 4 the band would be index -1: the first band's blood instead.
    const int32_t band = std::clamp(level / 4, 1, n);
    return BossBlood[static_cast<size_t>(band - 1)];
}

int32_t EnemyBoss::SavedLevel() {
    return PlayerPrefsManager::Instance().CurrentLevel();
}

void EnemyBoss::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
    if (BossInfo) BossInfo->EnableRecycle = false;
}

void EnemyBoss::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void EnemyBoss::Show() {
    SetRandomColor();
    if (BossInfo) {
        BossInfo->EnableRecycle = false;
        BossInfo->Hide();
        if (Stand) BossInfo->SetWorldPosition(Stand->GetTransform().Position());
    }
    if (Stand) Stand->SetActive(true);
    state_ = BossState::WaitingToStart;
}

// The state is left as it was, possibly still waiting; the game type test in LateUpdate is what
// keeps the boss from coming on in another kind of level.
void EnemyBoss::Hide() {
    if (Stand) Stand->SetActive(false);
    if (BossInfo) BossInfo->Hide();
}

void EnemyBoss::Play() {
    if (BossInfo) BossInfo->Show();
}

void EnemyBoss::SetRandomColor() {
    if (BossAndStandMatsInfo.empty()) {
        eng::DevLog::Error("boss", GetGameObject().Name() + ": BossAndStandMatsInfo is empty; the boss keeps its colour");
        return;
    }
    const int i = GetScene().GetRandom().Range(0, static_cast<int>(BossAndStandMatsInfo.size()));
    const MatsInfo& v = BossAndStandMatsInfo[static_cast<size_t>(i)];
    if (BossInfo) {
        BossInfo->SetStickmanMat(v.StickmanMat);
        BossInfo->StickmanColor = v.ColorString;
    }
    if (StandRender) StandRender->SetSharedMaterial(v.StandMat);
    enemyColor_ = v.ColorString;
}

void EnemyBoss::LateUpdate() {
    const PlayControl& level = PlayControl::Current();
    if (level.GameType() != ::GameType::Boss || state_ != BossState::WaitingToStart ||
        level.GameState() != ::GameState::Playing)
        return;
    state_ = BossState::Playing;
    Play();
}
