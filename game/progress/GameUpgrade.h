#pragma once
// The three upgrades coins buy: stickmen per timed spawn, the time between timed spawns and the
// time between new dice, each with 15 levels. It holds the upgrade table (read once by Init) and
// answers every question about values, prices and affordability from the saved upgrade levels and
// coin balance, which it never caches.
//
// The table is checked as it is read: a missing row, a row that did not read, a negative price or
// stickman count, or an interval of 0 or less is reported in the dev log with the file and the
// field, and the built-in row of that level (the values the game shipped with) takes its place, so
// every level 1–15 always has a good row. A saved level outside 1–15 is looked up as the nearest of
// the two. A lookup before Init reads the table first.
// A plain object made on the first Instance() call; the process reset drops it.

#include <cstdint>
#include <memory>

#include "game/progress/PlayerUpgrade.h"

class GameUpgrade {
public:
    static GameUpgrade& Instance();
    static int32_t UpgradeMaxLevel() { return 15; }

    // Reads "Upgrade/PlayerUpgrade" and keeps it (again on each call).
    void Init();
    // The table in use, null until Init.
    const ::PlayerUpgrade* PlayerUpgrade() const { return table_.get(); }

    int32_t GetBirthCount();
    float GetBirthSpaceTime();
    float GetDiceSpaceTime();
    int32_t GetUpgradeBirthCountCost();
    int32_t GetUpgradeBirthTimeCost();
    int32_t GetUpgradeDiceTimeCost();

    // One level up, below level 15; coins are not touched.
    void UpgradeBirthCount();
    void UpgradeBirthTime();
    void UpgradeDiceTime();

    // The balance covers the next level of at least one upgrade below level 15.
    bool EnableUpgrade();
    bool EnableUpgradeBirthCount();
    // Worth pointing at: the spawn count is affordable and still below level 4.
    bool EnableShowUpgradeBirthCountTip();

    // The rows the game shipped with, used for any row the table lacks or gets wrong.
    static ::PlayerUpgrade BuiltInTable();

private:
    GameUpgrade() = default;
    const ::PlayerUpgrade& Table();

    std::unique_ptr<::PlayerUpgrade> table_;

    static std::unique_ptr<GameUpgrade> Mgr;
};
