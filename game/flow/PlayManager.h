#pragma once
// The spine of the game: it owns the game state, sets up a level of each kind, starts play on the
// player's first drag, decides when a level is won or lost, pays the reward and chooses the next
// kind of level. Spawners, fighters, the defeat line and the roll receiver read GameState() every
// frame and act only while it is Playing. A plain object made on the first Instance() call.
//
// This first cut carries the state and the enemy count that the crowd reads and writes; the level
// set-ups, the start sequence and the results grow on it.

#include <cstdint>
#include <memory>

#include "game/flow/GameState.h"

class PlayManager {
public:
    static PlayManager& Instance();

    ::GameState GameState() const { return gameState_; }
    int32_t RewardCount = 0;
    int32_t PlayingLv() const { return playingLv_; }
    int32_t LeftEnemy() const { return leftEnemy_; }

    // Counts one enemy down; the last one, while Playing, wins the level.
    void DelEnemy();
    void OnGameCompleted();
    void OnGameFailed();

    // Tests and the start sequence move the state directly.
    void SetGameStateForTest(::GameState state) { gameState_ = state; }
    void SetLeftEnemyForTest(int32_t left) { leftEnemy_ = left; }

private:
    PlayManager() = default;

    ::GameState gameState_ = ::GameState::WaitingToStart;
    int32_t playingLv_ = 0;
    int32_t leftEnemy_ = 0;

    static std::unique_ptr<PlayManager> Mgr;
};
