#pragma once
// The common ground of the opponents that several player units chase at once, the boss and the big
// direct attackers: each player that chooses it is counted, up to its blood left, and told when it
// leaves play; a pursuer that leaves counts down only if it was counted. It steers at its first
// counted pursuer. A contact costs the opponent one blood (UpdateStateOnHited, each kind's own);
// a locked opponent neither hits nor can be hit.
//
// Once in its life, on its first frame, the body animation takes AnimatorSpeed, so that it
// matches the walking speed; pooled reuse does not repeat it.

#include <cstdint>

#include "game/ai/EnemyAi.h"
#include "game/ai/PursuerList.h"

class MultiPursuedAi : public EnemyAi {
public:
    float AnimatorSpeed = 1;  // 0 to 1

    int32_t FollowedCount() const { return static_cast<int32_t>(FollowedTargets.Count()); }
    PursuerList FollowedTargets;

    // Counted while it has fewer counted pursuers than blood; the player targets it in any case.
    void SetTarget(const FollowInfo& finfo) override;
    void OnTargetDisapper(const FollowInfo& fif) override;
    void BeHitedByPlayer() override;
    // One blood lost.
    virtual void UpdateStateOnHited() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool animatorSpeedSet_ = false;
};
