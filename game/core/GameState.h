#pragma once
// The play controller's states and the three kinds of level, stored as 32-bit integers.

#include <cstdint>

enum class GameState : int32_t {
    WaitingToStart = 0,  // a level is set up and waits for the player's first drag
    PrePlaying = 1,      // the two-frame start sequence is running
    Playing = 2,         // spawners, fighters, roll results and the defeat line act
    Failed = 3,          // an enemy crossed the defeat line; the failure screen is up
    Completed = 4,       // the level was won; the finish screen is up
};

enum class GameType : int32_t {
    Normal = 0,  // a numbered level with enemy waves
    Chest = 1,   // 45 seconds of hitting chests for coins
    Boss = 2,    // one boss with a blood bar
};
