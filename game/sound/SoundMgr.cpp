/*
 * Filters effects by the saved switch and the clash limit, counts what passes and hands it to
 * GameSounds.
 */
#include "game/sound/SoundMgr.h"

#include "engine/core/ProcessReset.h"
#include "game/services/GameServices.h"
#include "game/sound/GameSounds.h"

SoundMgr* SoundMgr::instance_ = nullptr;

void SoundMgr::Awake() {
    played_ = {};
    clashedThisFrame_ = false;
    instance_ = this;
    eng::ProcessReset::Register(&instance_, [] { instance_ = nullptr; });
}

void SoundMgr::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SoundMgr::Update() {
    clashedThisFrame_ = false;
}

void SoundMgr::Play(SoundEffect effect) {
    if (GameServices::Prefs().Sound() != 1) return;
    if (effect == SoundEffect::Clash) {
        // A repeated clash leaves before the count, so Played() covers only effects that were
        // handed on.
        if (clashedThisFrame_) return;
        clashedThisFrame_ = true;
    }
    ++played_[static_cast<size_t>(effect)];
    GameSounds::Play(effect);
}

void SoundMgr::Mute() {
    GameSounds::StopAll();
}
