#pragma once
// A small stand-in figure with no fighter logic: a die that hits it knocks it off the lane (its top
// object is switched off) with one vibration pulse. No pool, registry or blood.

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

class TinyStickmanSubstitute : public eng::Component {
public:
    static constexpr int kDiceLayer = 9;

    eng::GameObject* TopParent = nullptr;

    void OnCollisionEnter(const eng::Collision& collision) override;
    bool WantsFrameCalls() const override { return false; }
};
