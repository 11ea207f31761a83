#pragma once
// The coin counter on screen: a number beside a coin icon. With UpdateSelf it follows the saved
// balance by itself (a change made elsewhere shows on the next frame); without it, it shows only
// what callers set, so the result screens can start it below the balance and let it count up as
// coins fly into its icon: each arriving coin adds one (a reward under 25) or a 25th of the reward,
// never beyond the saved balance, and the end of the flight shows the exact balance.
//
// The counter enabled last is Instance(); nullptr when none has been enabled, or once it is gone.
// Sums stop at the ends of the 32-bit range instead of wrapping round.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class PlayerCoin : public eng::Component {
public:
    static constexpr int32_t kFlightCoins = 25;

    static PlayerCoin* Instance() { return instance_; }

    eng::Text* CoinText = nullptr;
    eng::GameObject* CoinBG = nullptr;  // the coin icon: pulses on each arrival, the flight's target
    bool UpdateSelf = true;
    int32_t CurShowCoin = 0;

    int32_t GetedCoinCount() const { return getedCoinCount_; }
    void GetedCoinCount(int32_t count) { getedCoinCount_ = count; }

    // Shows `coinCount` at once.
    void UpdateCoin(int32_t coinCount);
    // Where the coin icon is, in world space (screen pixels on a screen-space canvas).
    eng::Vec3 CoinBGPosition() const;
    // One coin has arrived: pulse the icon and count up.
    void GetCoinAct();
    // The flight is over: show the exact saved balance.
    void CoinCompletedAct();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshText();

    int32_t getedCoinCount_ = 0;
    bool textKnown_ = false;

    static PlayerCoin* instance_;
};
