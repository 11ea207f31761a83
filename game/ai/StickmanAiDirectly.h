#pragma once
// A big enemy (a direct attacker) with several blood: player units may chase it several at once, as
// many as it has blood left, and it stays on offer until it has that many counted pursuers. Each
// hit costs one blood and shrinks it a step towards MinScale, which it reaches at its last blood;
// the hit after that removes it. At its last blood a thrown die can finish it too (HitedByDice);
// at any other blood a die does nothing to it.
//
// The shrink tweens to the scale its blood calls for, OriScale - ScaleDec x hits taken, so several
// hits in one step shrink it by as many steps, and the tween before is dropped. Back from the pool
// it stands at full blood and full size, no shrink of its last life still running.

#include <cstdint>

#include "engine/core/Math.h"
#include "game/ai/MultiPursuedAi.h"

class StickmanAiDirectly : public MultiPursuedAi {
public:
    static constexpr float kShrinkSeconds = 0.05f;

    int32_t EnemyBlood = 1;   // 1 to 50: its blood when switched on
    float MinScale = 1.5f;    // its scale at its last blood

    eng::Vec3 OriScale() const { return oriScale_; }
    // The shrink per hit: (OriScale - MinScale) / (EnemyBlood - 1); none for a unit of one blood.
    eng::Vec3 ScaleDec() const;

    bool IsFollowing() const override { return FollowedCount() >= CurrentBlood(); }
    void UpdateStateOnHited() override;
    void UpdateScale();
    // A die struck it.
    void HitedByDice();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Vec3 oriScale_{1, 1, 1};
};
