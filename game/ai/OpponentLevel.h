#pragma once
// What the boss and the chest need of the level being played, seen from below the play controller:
// the kind of level and its state, the coins a chest hit adds, and the loss of a level whose boss
// left play with blood still on it. The play controller fills it and registers itself while it
// lives; before one is made, Current() is a stand-in that is never playing and lets every report
// pass, so a boss or a chest in a scene without a controller does nothing.

#include "game/flow/GameState.h"

class OpponentLevel {
public:
    // The registered controller, or the idle stand-in.
    static OpponentLevel& Current();
    static bool IsPlaying() { return Current().GameState() == ::GameState::Playing; }

    virtual ::GameState GameState() const = 0;
    virtual ::GameType GameType() const = 0;
    // A player unit reached the chest: 5 more coins for the level.
    virtual void OnTouchedChest() = 0;
    // The boss left play with blood left (a hazard took it): the level can no longer be won.
    virtual void OnOpponentLost() = 0;

    OpponentLevel(const OpponentLevel&) = delete;
    OpponentLevel& operator=(const OpponentLevel&) = delete;

protected:
    OpponentLevel() = default;
    virtual ~OpponentLevel();
    // Makes this the one Current() returns (the newest wins).
    void Register();
};
