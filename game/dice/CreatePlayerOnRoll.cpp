#include "game/dice/CreatePlayerOnRoll.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "game/flow/PlayManager.h"

namespace {

// `count` player units around `position` (lane coordinates) in the crowd's container.
void SpawnPlayers(eng::Vec3 /*position*/, int /*count*/) {}

void StartPlay() {}

}  // namespace

void CreatePlayerOnRoll::OnRollEnded(int value, eng::Vec3 position) {
    if (value < 0 || value > kMaxFace) {
        const int used = value < 0 ? 0 : kMaxFace;
        eng::DevLog::Error("dice", GetGameObject().Name() + ": a die reported face " + std::to_string(value) +
                                       "; taken as " + std::to_string(used));
        value = used;
    }
    if (PlayManager::Instance().GameState() != GameState::Playing) return;
    if (value == 0) return;
    SpawnPlayers(position, value);
}

void CreatePlayerOnRoll::OnBeginDrag() { StartPlay(); }
