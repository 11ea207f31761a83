#pragma once
// Makes a normal level's definition from how many enemy stickmen of each size class it should
// hold. The units are dealt in passes over GroupCount groups: each group in turn gets one big unit
// (the biggest size still left) and then a unit of Each_1_5_MinCount to Each_1_5_MaxCount size-1.5
// stickmen, until the size-1.5 stickmen run out (bigger ones left over then are not placed). Each group's
// list is then reversed, so a stand starts with what was dealt last and ends with its biggest units, and
// EnemyCount counts what was placed.
//
// An authoring tool, not part of a level: init() writes the result's JSON to the dev log, and
// ToJson() gives the text the level files hold. The count fields are consumed while dealing;
// afterwards they hold what was not placed. Draws come from the eng::Random it is given, so a seed
// makes the same level every time.
//
// Settings that cannot make a playable level are refused, not mended: a negative count or more than
// MaxStickmen in all, fewer than one group, more groups than the lane has enemy stands (the groups
// past the last stand would never be released, so the level could not be won), a MaxSpaceTime of 0
// or less, a largest size-1.5 release below 1 (dealing would never end) or above what the game
// releases at once, a smallest one below 0 or above the largest. SettingsProblems() names each, and
// init() then makes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ai/LevelInfo.h"

namespace eng {
class Random;
}

class GameLevelCreator {
public:
    // The most stickmen one level may ask for: far beyond any lane's fight, and few enough to deal.
    static constexpr int32_t MaxStickmen = 100000;

    explicit GameLevelCreator(eng::Random& random) : random_(random) {}

    int32_t GroupCount = 5;
    float MaxSpaceTime = 6;
    int32_t Stickman_x1_5 = 188;
    int32_t Stickman_x2 = 38;
    int32_t Stickman_x2_5 = 28;
    int32_t Stickman_x3 = 17;
    int32_t Stickman_x3_5 = 14;
    int32_t Stickman_x4 = 0;
    int32_t Stickman_x4_5 = 0;
    int32_t Each_1_5_MinCount = 1;
    int32_t Each_1_5_MaxCount = 4;  // inclusive
    bool BigEnableMul_2 = true;     // size 2 may come two at a time
    bool BigEnableMul_2_5 = true;
    bool BigEnableMul_3 = false;
    // Enemy stands the lane provides (the game scene's EnemyBirth.Count); a level may use no more.
    int32_t StandCount = 6;
    std::unique_ptr<::LevelInfo> LevelInfo;  // the generated definition, none before init()

    // What is wrong with the settings, one line per setting ("GroupCount 0 is below 1"); empty when
    // they make a level.
    std::vector<std::string> SettingsProblems() const;
    // Generates LevelInfo from the fields and writes its JSON to the dev log. Refused settings are
    // dev-log errors, leave LevelInfo empty and every count as it was, and return false.
    bool init();
    // One pass after another over the groups until the size-1.5 stickmen run out.
    void Add_1_5();
    // Appends the biggest unit still available to `stickmanGroup`; nothing when none is left.
    void Add_Big(std::vector<GroupUnit>& stickmanGroup);

    // The definition as a level file holds it, keys in file order; `indent` < 0 gives one line.
    std::string ToJson(int indent = -1) const;

private:
    int32_t SevenCounts() const;
    eng::Random& random_;
};
