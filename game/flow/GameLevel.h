#pragma once
// Loads normal levels' definitions by number and keeps them: level n is the text resource
// "Levels/level_n", read once, checked, and handed out as the same record on every later request.
//
// Levels are never left unplayable by their data:
// - A file that is missing, is not JSON or holds a value of the wrong type, or that holds no enemy
//   at all, is reported in the dev log and plays the nearest earlier level that is good (level 1,
//   or a level before every good one, plays a small built-in level).
// - Inside a good file, a unit of an unknown size class or with a negative Count is dropped, a
//   Count above MaxUnitCount is cut to it, a MaxSpaceTime of 0 or less becomes MinSpaceTime, and
//   GroupCount and EnemyCount are set from the groups and units the file really holds; each with a
//   dev-log line naming the file and the field.
// - Level numbers below 1 play level 1. Numbers past the last level file (the highest N with a
//   Levels/level_N file) replay the late band, the last LateBandLength levels, in turn: with 60
//   files, level 61 plays level 41, level 80 plays level 60 and level 81 plays level 41 again.
// A plain object made on the first Instance() call; the process reset drops it with its cache.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "game/flow/LevelInfo.h"

class GameLevel {
public:
    static constexpr int32_t LateBandLength = 20;
    static constexpr float MinSpaceTime = 1.0f;
    static constexpr int32_t MaxUnitCount = 100;

    static GameLevel& Instance();

    // "level_" + n -> the checked record of file n. Entries are never evicted.
    std::unordered_map<std::string, LevelInfo> LevelDic;

    // The definition that level `index` plays; the reference stays valid for the process.
    const LevelInfo& GetLevelInfoByIndex(int32_t index);
    // The highest level number with a definition file (0 when there is none).
    int32_t LastLevel();
    // The level whose file level `index` plays: `index` itself up to LastLevel(), a late-band
    // level past it, 1 below 1 or when there is no level file at all.
    int32_t FileLevel(int32_t index);

    // The level played when no file is good, a gentle fight of seven small stickmen on two stands.
    static LevelInfo BuiltInLevel();

private:
    GameLevel() = default;
    const LevelInfo& Load(int32_t index);

    int32_t lastLevel_ = -1;  // not yet looked up
    // Level -> the good level whose enemies it plays because its own file is bad (0: built-in).
    std::unordered_map<int32_t, int32_t> standIns_;

    static std::unique_ptr<GameLevel> Mgr;
};
