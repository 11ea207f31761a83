#pragma once
// A coin label on the screen that can stand over a place in the world: the coin icon and a number,
// kept centred like CoinAdaptive, shown over a world position by SetTipEnable and hidden by
// CloseCoinTip. Screens and scene events reach the one in the scene through Instance().

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

class CoinTip : public eng::Component {
public:
    static CoinTip* Instance() { return instance_; }

    eng::GameObject* Root = nullptr;  // shown and hidden as a whole
    eng::RectTransform* CoinIconRectTrf = nullptr;
    eng::RectTransform* CoinTextRectTrf = nullptr;
    eng::Text* CoinText = nullptr;
    float MidSpace = 10;
    bool FitNumber = true;

    void UpdateCoin(int64_t coinCount);
    // Shows `coinCount` over `worldPos` as the lane's camera sees it.
    void SetTipEnable(eng::Vec3 worldPos, int64_t coinCount);
    void CloseCoinTip();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static CoinTip* instance_;
};
