#include "game/progress/UpgradeBase.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/GameUpgrade.h"
#include "game/ui/UIEventManager.h"

std::string UpgradeBase::GetKCount(int32_t count) {
    if (count < 1000) return std::to_string(count);
    std::string text = std::to_string(count / 1000);
    const int r = count % 1000;
    if (r != 0) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%03d", r);
        std::string frac(digits);
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        text += "." + frac;
    }
    return text + "K";
}

int32_t UpgradeBase::ClampedLevel(int32_t saved) { return std::clamp(saved, 1, GameUpgrade::UpgradeMaxLevel()); }

void UpgradeBase::UpdateText() {
    if (UpgradeCostText) UpgradeCostText->text = GetKCount(UpgradeCost());
    if (UpgradeLvText) UpgradeLvText->text = "Level " + std::to_string(CurrentLv());
    if (UpgradeBtn) UpgradeBtn->SetActive(CurrentLv() < MaxLv());
    if (MaxLvTip) MaxLvTip->SetActive(CurrentLv() >= MaxLv());
}

void UpgradeBase::Start() {
    if (UpgradeBtn) UIEventManager::Get(*UpgradeBtn).OnClick = [this](eng::GameObject&) { Buy(); };
}

bool UpgradeBase::Buy() {
    const int32_t level = CurrentLv();
    if (level >= MaxLv()) return false;
    const int32_t cost = std::max(0, UpgradeCost());
    const int32_t balance = PlayerPrefsManager::Instance().PlayerCoin();
    if (balance < cost) return false;
    // A store that cannot write now keeps the purchase in memory and saves it later (the player is
    // told progress is not being saved), so what counts is whether the game holds the new level.
    SavePurchase(balance - cost, level + 1);
    if (CurrentLv() != level + 1) return false;
    Upgrade();
    return true;
}
