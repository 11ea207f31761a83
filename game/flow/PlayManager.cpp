#include "game/flow/PlayManager.h"

#include "engine/core/ProcessReset.h"

std::unique_ptr<PlayManager> PlayManager::Mgr;

PlayManager& PlayManager::Instance() {
    if (!Mgr) {
        Mgr.reset(new PlayManager());
        eng::ProcessReset::Register(&Mgr, [] { Mgr.reset(); });
    }
    return *Mgr;
}

void PlayManager::DelEnemy() {
    const int32_t before = leftEnemy_;
    leftEnemy_ -= 1;
    if (before == 1 && gameState_ == ::GameState::Playing) OnGameCompleted();
}

void PlayManager::OnGameCompleted() { gameState_ = ::GameState::Completed; }

void PlayManager::OnGameFailed() { gameState_ = ::GameState::Failed; }
