/*
 * Finds an anchor by type with a linear search through the scene's list.
 */
#include "game/progress/UpgradePositionMgr.h"

#include "game/core/GameReset.h"

UpgradePositionMgr* UpgradePositionMgr::instance_ = nullptr;

void UpgradePositionMgr::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void UpgradePositionMgr::OnDestroy() {
    // If a newer manager has already taken the pointer, the old one's destruction must not clear
    // it.
    if (instance_ == this) instance_ = nullptr;
}

eng::Vec3 UpgradePositionMgr::GetUIPositionByType(UpgradePositionType type) const {
    for (const UpgradePosition& p : UpgradePositions)
        if (p.PositionType == type) return p.UIPosition();
    return eng::Vec3(0);
}
