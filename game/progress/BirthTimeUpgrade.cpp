/*
 * Fits the birth time into the upgrade scheme of UpgradeBase, with its level from the saved
 * preferences and its cost and top level from GameUpgrade. After the base step the player birth is
 * set up again, before the "Upgrade" message goes out.
 */
#include "game/progress/BirthTimeUpgrade.h"

#include "game/core/MessageMgr.h"
#include "game/core/PlayControl.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/GameUpgrade.h"

void BirthTimeUpgrade::Upgrade() {
    UpgradeBase::Upgrade();
    PlayControl::Current().ReInitPlayerBirthAfterUpgrade();
    MessageMgr::SendMessage("Upgrade", MessageKeyValue{"BirthTime", {}});
}

int32_t BirthTimeUpgrade::CurrentLv() const { return ClampedLevel(PlayerPrefsManager::Instance().BirthTimeLevel()); }

int32_t BirthTimeUpgrade::UpgradeCost() const { return GameUpgrade::Instance().GetUpgradeBirthTimeCost(); }

int32_t BirthTimeUpgrade::MaxLv() const { return GameUpgrade::UpgradeMaxLevel(); }

// The coins and the level they pay for are saved in one call.
bool BirthTimeUpgrade::SavePurchase(int32_t balance, int32_t level) {
    PlayerPrefsManager::Batch purchase;
    purchase.PlayerCoin(balance).BirthTimeLevel(level);
    return PlayerPrefsManager::Instance().Save(purchase);
}
