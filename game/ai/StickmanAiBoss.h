#pragma once
// The boss unit's behaviour: one big enemy with many blood that walks straight down the lane from
// its stand and never steers. Any number of player units may walk at it (it is always on offer);
// those up to its blood left are counted and told if it leaves. Each player unit that reaches it
// costs it one blood and shortens the blood bar over it; the last blood removes it, which leaves
// the enemy registry and so completes the boss level. A hazard that takes it out of play with
// blood left completes nothing: the level is lost instead, since it can no longer be won.
//
// The bar (BloodImgTrf) is one unit long and centred on its own origin; at r = blood left / full
// blood it is scaled (r, 1, 1) and moved ((1 - r) / 2, 0, 0), so its +x end stays put and it
// shortens from the -x end.

#include "game/ai/MultiPursuedAi.h"

namespace eng {
class GameObject;
}

class StickmanAiBoss : public MultiPursuedAi {
public:
    eng::GameObject* BloodImgTrf = nullptr;  // the blood bar, scaled along its x axis

    // The boss's full blood for the saved level.
    int32_t EnemyBlood() const;
    // Always on offer to searching player units.
    bool IsFollowing() const override { return false; }
    void UpdateStateOnHited() override;
    // It never steers: it keeps the heading it got when switched on, down the lane.
    void Ai() override {}

    void Awake() override;
    void OnEnable() override;

protected:
    bool CountsAsRemoved() const override { return CurrentBlood() <= 0; }
    void OnHazard() override;

private:
    void ShowBlood();
};
