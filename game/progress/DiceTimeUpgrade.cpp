/*
 * Ties the shared upgrade button to the saved dice-time level and its price, and hands a bought
 * level on to the running player spawner and to message listeners.
 */
#include "game/progress/DiceTimeUpgrade.h"

#include "game/core/MessageMgr.h"
#include "game/core/PlayControl.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/GameUpgrade.h"

void DiceTimeUpgrade::Upgrade() {
    UpgradeBase::Upgrade();
    PlayControl::Current().ReInitPlayerBirthAfterUpgrade();
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"DiceTime", {}});
}

int32_t DiceTimeUpgrade::CurrentLv() const { return ClampedLevel(PlayerPrefsManager::Instance().DiceTimeLevel()); }

int32_t DiceTimeUpgrade::UpgradeCost() const { return GameUpgrade::Instance().GetUpgradeDiceTimeCost(); }

int32_t DiceTimeUpgrade::MaxLv() const { return GameUpgrade::UpgradeMaxLevel(); }

bool DiceTimeUpgrade::SavePurchase(int32_t balance, int32_t level) {
    // Balance and level go into one batch and one Save, so the single result covers the payment
    // and the level together.
    PlayerPrefsManager::Batch purchase;
    purchase.PlayerCoin(balance).DiceTimeLevel(level);
    return PlayerPrefsManager::Instance().Save(purchase);
}
