/*
 * Sends at most one pulse per lock: Vibrate takes the lock and Update releases it by counting
 * ticks.
 */
#include "game/services/VibrateMgr.h"

#include "engine/core/ProcessReset.h"
#include "game/services/AndroidBase.h"
#include "game/services/GameServices.h"

VibrateMgr* VibrateMgr::instance_ = nullptr;

void VibrateMgr::Awake() {
    Locked = false;
    FrameIndex = 0;
    instance_ = this;
    eng::ProcessReset::Register(&instance_, [] { instance_ = nullptr; });
}

void VibrateMgr::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void VibrateMgr::Vibrate() {
    if (Locked) return;
    Locked = true;
    FrameIndex = 0;
    if (GameServices::Prefs().Vibrate() == 1) AndroidBase::SetVibrator(VibrateIndex);
}

void VibrateMgr::Update() {
    if (!Locked) return;
    // With Space at 2, the first Update after a pulse counts to 1 and the second frees the lock.
    if (++FrameIndex >= Space) {
        FrameIndex = 0;
        Locked = false;
    }
}
