/*
 * Fits the birth count into the upgrade scheme of UpgradeBase, with its level from the saved
 * preferences and its cost and top level from GameUpgrade. An upgrade runs the base step, sets the
 * player birth up again and then sends the "Upgrade" message.
 */
#include "game/progress/BirthCountUpgrade.h"

#include "game/core/MessageMgr.h"
#include "game/core/PlayControl.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/GameUpgrade.h"

void BirthCountUpgrade::Upgrade() {
    UpgradeBase::Upgrade();
    PlayControl::Current().ReInitPlayerBirthAfterUpgrade();
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"BirthCount", {}});
}

int32_t BirthCountUpgrade::CurrentLv() const { return ClampedLevel(PlayerPrefsManager::Instance().BirthCountLevel()); }

int32_t BirthCountUpgrade::UpgradeCost() const { return GameUpgrade::Instance().GetUpgradeBirthCountCost(); }

int32_t BirthCountUpgrade::MaxLv() const { return GameUpgrade::UpgradeMaxLevel(); }

// Balance and level go into one batch with a single Save, whose result is returned.
bool BirthCountUpgrade::SavePurchase(int32_t balance, int32_t level) {
    PlayerPrefsManager::Batch purchase;
    purchase.PlayerCoin(balance).BirthCountLevel(level);
    return PlayerPrefsManager::Instance().Save(purchase);
}
