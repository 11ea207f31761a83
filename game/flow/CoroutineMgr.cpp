/*
 * Publishes the latest manager to wake as the shared one and starts routines on it.
 */
#include "game/flow/CoroutineMgr.h"

#include "game/core/GameReset.h"

CoroutineMgr* CoroutineMgr::instance_ = nullptr;

void CoroutineMgr::Awake() {
    instance_ = this;
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
}

void CoroutineMgr::OnDestroy() {
    // A newer manager may already have taken the slot, and its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}

eng::RoutineHandle CoroutineMgr::PlayCor(const std::function<eng::Routine()>& corAct) {
    return StartCoroutine(corAct());
}
