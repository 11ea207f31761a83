#pragma once
// The play controller as the parts of the game below it see it: the spawners, the fighters (the
// boss and the chest among them), the defeat line, the roll receiver and the upgrades read the game
// state and the kind of level and report what happened
// through this, never through the controller's own class, so they stay below it. The controller
// (PlayManager) is the one implementation; it registers itself while it lives.
//
// Before a controller is made, and after it is gone, Current() is a stand-in that is never playing
// and lets every report pass, so a spawner or a unit that runs in a scene without one does nothing.

#include "game/core/GameState.h"

class PlayControl {
public:
    // The registered controller, or the idle stand-in.
    static PlayControl& Current();
    // Whether a level is being played (the state is Playing): the spawners, the fighters, the
    // defeat line and the roll results act only then.
    static bool IsPlaying() { return Current().GameState() == ::GameState::Playing; }

    virtual ::GameState GameState() const = 0;
    // The kind of the level being played (the saved kind).
    virtual ::GameType GameType() const = 0;
    // The player's first drag.
    virtual void OnGameStart() = 0;
    // An enemy stayed beyond the defeat line long enough.
    virtual void OnGameFailed() = 0;
    // An enemy left play; the last one, while playing, wins the level.
    virtual void DelEnemy() = 0;
    // An upgrade was bought: the spawner and the dice take the new values.
    virtual void ReInitPlayerBirthAfterUpgrade() = 0;
    // A player unit reached the chest: 5 more coins for the level.
    virtual void OnTouchedChest() = 0;
    // The boss left play with blood left (a hazard took it): the level can no longer be won.
    virtual void OnOpponentLost() = 0;

    PlayControl(const PlayControl&) = delete;
    PlayControl& operator=(const PlayControl&) = delete;

protected:
    PlayControl() = default;
    virtual ~PlayControl();
    // Makes this the controller Current() returns (one at a time; the newest wins).
    void Register();
};
