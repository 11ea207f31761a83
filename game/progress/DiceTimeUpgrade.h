#pragma once
// The upgrade button for the time between new dice: its level is the saved "DiceTimeLevel", its price the
// table's for that level, and a purchase restarts the player's spawner with the new values and
// tells the start screen ("Upgrade", key "DiceTime").

#include "game/progress/UpgradeBase.h"

class DiceTimeUpgrade : public UpgradeBase {
public:
    void Upgrade() override;
    // The saved level, read as the nearest of 1 and 15 when it lies outside them.
    int32_t CurrentLv() const override;
    int32_t UpgradeCost() const override;
    int32_t MaxLv() const override;

protected:
    bool SavePurchase(int32_t balance, int32_t level) override;
};
