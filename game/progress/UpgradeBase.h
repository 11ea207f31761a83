#pragma once
// The base of the three upgrade buttons on the start screen. Each shows its level ("Level 3") and
// the price of the next level (abbreviated in thousands: 1.05K), and offers its buy button below
// the top level and a marker at it. A click buys the next level when the balance covers the price:
// the new balance and the new level are saved together, all or nothing, and only then does the
// button refresh and announce the change (Upgrade()). Nothing is bought at the top level, whatever
// the saved level says, and a price below zero is taken as free rather than paid to the player.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class UpgradeBase : public eng::Component {
public:
    eng::Text* UpgradeLvText = nullptr;
    eng::Text* UpgradeCostText = nullptr;
    eng::GameObject* UpgradeBtn = nullptr;
    eng::GameObject* MaxLvTip = nullptr;

    // After a purchase: the texts and the button refreshed (the subclasses then tell the game).
    virtual void Upgrade() { UpdateText(); }
    virtual void UpdateText();
    virtual int32_t CurrentLv() const { return 0; }
    virtual int32_t UpgradeCost() const { return 0; }
    virtual int32_t MaxLv() const { return 0; }

    // The buy button's click: buys the next level if it can. True when a level was bought.
    bool Buy();

    void OnEnable() override { UpdateText(); }
    void Start() override;
    bool WantsFrameCalls() const override { return false; }

protected:
    // A saved level as the nearest of 1 and the top level.
    static int32_t ClampedLevel(int32_t saved);
    // "999", "1K", "1.5K", "1.05K", "1.234K", "20K"; below 1000 in full, sign included.
    static std::string GetKCount(int32_t count);
    // Saves `balance` and `level` for this upgrade in one all-or-nothing write; false when it is not
    // on disk yet (the store holds it in memory meanwhile). The base has no level of its own and
    // saves nothing.
    virtual bool SavePurchase(int32_t balance, int32_t level) {
        (void)balance;
        (void)level;
        return false;
    }
};
