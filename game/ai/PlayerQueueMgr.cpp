/*
 * Keeps the list of player units and the inherited ExistCount in step, since RoomFor works from
 * the count and not the list.
 */
#include "game/ai/PlayerQueueMgr.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/core/GameReset.h"

PlayerQueueMgr* PlayerQueueMgr::instance_ = nullptr;

void PlayerQueueMgr::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
    playerAis_.reserve(256);
}

void PlayerQueueMgr::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PlayerQueueMgr::RegistPlayerAi(PlayerAi* pi) {
    const int index = GetScene().GetRandom().Range(0, static_cast<int>(playerAis_.size()));
    // The unit goes in front of the drawn entry: index 1 in A, B gives A, new, B.
    playerAis_.insert(playerAis_.begin() + index, pi);
    ExistCount(ExistCount() + 1);
}

void PlayerQueueMgr::RemovePlayerAi(PlayerAi* pi) {
    auto it = std::find(playerAis_.begin(), playerAis_.end(), pi);
    // Leaving here keeps a repeated removal from lowering ExistCount twice.
    if (it == playerAis_.end()) return;
    playerAis_.erase(it);
    ExistCount(ExistCount() - 1);
}

void PlayerQueueMgr::ResetQueue() {
    StickmanQueueBase::ResetQueue();
    playerAis_.clear();
}

int32_t PlayerQueueMgr::RoomFor(int32_t wanted) const {
    // At 195 units a request for 10 gets 5; a negative request gets 0.
    return std::clamp(MaxOnLane - ExistCount(), 0, std::max(wanted, 0));
}
