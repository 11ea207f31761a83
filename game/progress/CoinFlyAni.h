#pragma once
// A decorative heap of coins around a reward: each time it is switched on, its 25 coins are strewn
// at random within 65 canvas units of its centre and stay where they fall.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Transform;
}

class CoinFlyAni : public eng::Component {
public:
    std::string CostObj;  // the coin template's name
    int32_t ObjCount = 25;
    std::vector<eng::Transform*> TargetTrfs;

    void InitState();

    void Awake() override;
    void OnEnable() override { InitState(); }
    bool WantsFrameCalls() const override { return false; }
};
