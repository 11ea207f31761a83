#pragma once
// A stickman's side of being struck by a die: a unit that a die can finish (a big direct attacker
// down to its last blood) carries this, and a die that comes to touch it while rolling tells
// HitedByDice, once per touch (the physics reports a die and a unit when they first touch). A die
// in the hand or one already at rest is no strike; anything that is not a die is ignored.

#include <functional>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

class Stickman_Dice : public eng::Component {
public:
    // The unit's reaction to a strike (the direct attacker's own HitedByDice).
    std::function<void()> HitedByDice;

    void OnCollisionEnter(const eng::Collision& collision) override;
    bool WantsFrameCalls() const override { return false; }

    // A die of the dice layer that is flying or rolling out.
    static bool IsRollingDie(const eng::GameObject* object);
};
