#pragma once
// Plays the game's sound effects on their events, when the player has sound on: the saved "Sound"
// switch at exactly 1, as vibration reads its own. With the switch off nothing is played or
// counted; turning it off silences what is still sounding (Mute). A crowd colliding would puff
// dozens of times in one frame: at most one clash is played per frame tick. Every other event is
// heard each time (every throw, every coin). Played() counts what was played since the manager
// came up, whether or not a mixer is there to be heard (headless runs count the same).
// One per scene; Instance() is it, null without one.

#include "engine/core/Component.h"
#include "game/sound/SoundEffect.h"

class SoundMgr : public eng::Component {
public:
    static SoundMgr* Instance() { return instance_; }

    void Play(SoundEffect effect);
    // Stops every sound at once (the switch turned off).
    void Mute();
    int32_t Played(SoundEffect effect) const { return played_[static_cast<size_t>(effect)]; }
    const SoundCounts& Played() const { return played_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static SoundMgr* instance_;
    SoundCounts played_{};
    bool clashedThisFrame_ = false;
};
