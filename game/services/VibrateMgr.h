#pragma once
// Turns the game's events (a throw, a hit, a coin landing, a level's end) into haptic pulses when
// the player has vibration on. A burst of events in one frame (a crowd colliding, coins pouring
// in) must not buzz on and on: an accepted request locks out the others for Space frame ticks, and
// what arrives meanwhile is dropped, not queued. With the saved "Vibrate" switch off the lock is
// still taken, but no pulse is sent. One per scene; Instance() is it, null without one.

#include <cstdint>

#include "engine/core/Component.h"

class VibrateMgr : public eng::Component {
public:
    static VibrateMgr* Instance() { return instance_; }
    static constexpr int32_t Space = 2;         // frame ticks the lock lasts
    static constexpr int32_t VibrateIndex = 5;  // the plugin's pulse the game uses

    int32_t FrameIndex = 0;  // frames counted since the lock was taken
    bool Locked = false;

    void Vibrate();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static VibrateMgr* instance_;
};
