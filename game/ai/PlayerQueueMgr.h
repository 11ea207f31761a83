#pragma once
// The registry of player units in play. Each unit registers when it is switched on and leaves when
// it is switched off; a new unit goes in at a random place in the list (never behind a non-empty
// list), drawn from the scene's random source. The enemy waves read the count; the play controller
// cheers or idles the whole crowd through a copy of the list at the end of a level.
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include <vector>

#include "game/stickman/StickmanQueueBase.h"

class PlayerAi;

class PlayerQueueMgr : public StickmanQueueBase {
public:
    static PlayerQueueMgr* Instance() { return instance_; }

    // The most player units the lane holds: the spawners make no more beyond it, so no level (a
    // chest level with every upgrade at its top, say) can grow the crowd without bound.
    static constexpr int32_t MaxOnLane = 200;

    const std::vector<PlayerAi*>& PlayerAis() const { return playerAis_; }
    // How many more player units the lane takes: `wanted`, or fewer once it is near full.
    int32_t RoomFor(int32_t wanted) const;

    void RegistPlayerAi(PlayerAi* pi);
    // Removes the first entry of `pi`; a unit not registered changes nothing.
    void RemovePlayerAi(PlayerAi* pi);
    // A copy in registry order, so units may leave while the caller walks it.
    const std::vector<PlayerAi*>& GetExitsPlayer() const { return playerAis_; }
    void ResetQueue() override;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<PlayerAi*> playerAis_;
    static PlayerQueueMgr* instance_;
};
