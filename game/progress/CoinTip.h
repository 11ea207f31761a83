#pragma once
// A coin label on the screen that can stand over a place in the world: a CoinAdaptive (the coin
// icon and a number kept centred) shown over a world position by SetTipEnable and hidden by
// CloseCoinTip. Screens and scene events reach the one in the scene through Instance().

#include "engine/core/Math.h"
#include "game/progress/CoinAdaptive.h"

namespace eng {
class GameObject;
}

class CoinTip : public CoinAdaptive {
public:
    static CoinTip* Instance() { return instance_; }

    eng::GameObject* Root = nullptr;  // shown and hidden as a whole

    // Shows `coinCount` over `worldPos` as the lane's camera sees it.
    void SetTipEnable(eng::Vec3 worldPos, int64_t coinCount);
    void CloseCoinTip();

    void Awake() override;
    void OnDestroy() override;

private:
    static CoinTip* instance_;
};
