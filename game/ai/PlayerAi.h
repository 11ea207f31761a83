#pragma once
// A player fighter: it walks up the lane looking for the free enemy nearest the player's end, pairs
// with it (each then steers at the other) and asks again every physics step while it has none.
// Contact with an enemy removes it and costs the enemy one blood; anything on the hazard layer
// removes it too. It registers with PlayerQueueMgr while switched on. When its enemy leaves play it
// looks for the next one at once.

#include "game/ai/FollowAi.h"

namespace eng {
struct Collision;
}

class PlayerAi : public FollowAi {
public:
    static constexpr int kHazardLayer = 18;

    bool LockHit() const { return lockHit_; }
    void LockHit(bool value) { lockHit_ = value; }

    PlayerAi* AsPlayer() override { return this; }
    void OnWithoutTarget() override { FindEnemy(); }
    void FindEnemy();
    void OnTargetDisapper(const FollowInfo& fif);
    void BeHitedByEnemy();
    void OnColliderHit(const eng::ControllerColliderHit& hit) override;
    // A hazard that moves into a standing unit counts as touching it.
    void OnCollisionEnter(const eng::Collision& collision) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RemoveSelf();
    bool lockHit_ = false;
};
