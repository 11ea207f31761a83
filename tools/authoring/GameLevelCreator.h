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
    std::unique_ptr<::LevelInfo> LevelInfo;  // the generated definition, none before init()

    // Generates LevelInfo from the fields and writes its JSON to the dev log.
    void init();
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
