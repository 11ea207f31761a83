#pragma once
// An enemy fighter: it walks down the lane until a player unit pairs with it, then the two steer at
// each other; contact removes the player unit and costs the enemy one blood (an ordinary enemy has
// one, so it is removed too). Anything on the hazard layer removes it. It registers with
// EnemyQueueMgr when switched on, sorted behind every enemy already on the lane until its first
// frame tells its place, and leaves when switched off (which counts one enemy removed, unless it
// only went with a parent object). The boss, the chest and the direct attackers derive from it.

#include <cstdint>
#include <limits>

#include "game/ai/FollowAi.h"

namespace eng {
struct Collision;
}
class EnemyQueueMgr;

class EnemyAi : public FollowAi {
public:
    static constexpr int kHazardLayer = 18;
    // The place of an enemy not yet refreshed: behind every other.
    static constexpr float kUnplaced = 2147483648.0f;

    // Local z in the unit container, refreshed every frame.
    float Zpoistion() const { return zpoistion_; }
    void Zpoistion(float value);
    int32_t CurrentBlood() const { return currentBlood_; }
    void CurrentBlood(int32_t value) { currentBlood_ = value; }
    bool LockHit() const { return lockHit_; }
    void LockHit(bool value) { lockHit_ = value; }

    // A player unit is already paired with it.
    virtual bool IsFollowing() const { return Target != nullptr; }
    // The pursuer left: free again, back down the lane.
    virtual void OnTargetDisapper(const FollowInfo& fif);
    virtual void BeHitedByPlayer();

    EnemyAi* AsEnemy() override { return this; }
    void OnWithoutTarget() override;
    void OnColliderHit(const eng::ControllerColliderHit& hit) override;
    // A hazard that moves into a standing enemy counts as touching it.
    void OnCollisionEnter(const eng::Collision& collision) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Takes the unit out of play; a locked unit is on its way out already.
    void RemoveSelf();
    // Whether switching it off now counts one enemy removed with the play controller. Every
    // ordinary enemy does; the boss only once its blood is gone.
    virtual bool CountsAsRemoved() const { return true; }
    // Its own object touched the hazard layer: removed.
    virtual void OnHazard() { RemoveSelf(); }

private:
    friend class EnemyQueueMgr;
    float zpoistion_ = kUnplaced;
    int32_t currentBlood_ = 0;
    bool lockHit_ = false;
    int queueSlot_ = -1;  // its entry in EnemyQueueMgr
    // The heading down the lane without a target, and the lane's direction it was worked out for:
    // the lane does not turn in play, and the waiting enemies ask for it every step.
    eng::Vec3 backDirection_{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    float backAngleY_ = 0;
};
