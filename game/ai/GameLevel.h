#pragma once
// Loads normal levels' definitions by number and keeps them: level n is the text resource
// "Levels/level_n", read once, checked, and handed out as the same record on every later request.
//
// Levels are never left unplayable by their data:
// - A file that is missing, is not JSON or holds a value of the wrong type, or that holds no enemy
//   at all, is reported in the dev log and plays the nearest earlier level that is good (level 1,
//   or a level before every good one, plays a small built-in level). The search looks only at the
//   files there are, each read once, however far the level.
// - Inside a good file, a unit of an unknown size class or with a negative Count is dropped, a
//   Count above MaxUnitCount is cut to it, a MaxSpaceTime of 0 or less becomes MinSpaceTime, and
//   GroupCount and EnemyCount are set from the groups and units the file really holds; each with a
//   dev-log line naming the file and the field.
// - Level numbers below 1 play level 1. Numbers past the last level replay the late band, the last
//   LateBandLength levels, in turn: with 60 files, level 61 plays level 41, level 80 plays level 60
//   and level 81 plays level 41 again. The last level is the highest N with a Levels/level_N file
//   that the files reach from level 1 without a gap of more than LateBandLength missing levels; a
//   file past such a gap (a stray level_15000 beside levels 1-60) is named in the dev log and never
//   played.
// A plain object made on the first Instance() call; the process reset drops it with its cache.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/ai/LevelInfo.h"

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
    // The last level of the files' run from level 1 (0 when there is none); see above.
    int32_t LastLevel();
    // The level whose file level `index` plays: `index` itself up to LastLevel(), a late-band
    // level past it, 1 below 1 or when there is no level file at all.
    int32_t FileLevel(int32_t index);

    // The level played when no file is good, a gentle fight of seven small stickmen on two stands.
    static LevelInfo BuiltInLevel();
    // The level number of a level file's name, "level_<n>.json" or "level_<n>.txt" with n ≥ 1 and no
    // leading zeros; nothing for any other name.
    static std::optional<int32_t> LevelNumberOf(const std::filesystem::path& file);

private:
    GameLevel() = default;
    const LevelInfo& Load(int32_t index);
    const LevelInfo& Keep(int32_t index, LevelInfo level);

    int32_t lastLevel_ = -1;      // not yet looked up
    std::vector<int32_t> files_;  // the numbers of the level files up to lastLevel_, ascending
    // Level -> the good level whose enemies it plays because its own file is bad (0: built-in).
    std::unordered_map<int32_t, int32_t> standIns_;

    static std::unique_ptr<GameLevel> Mgr;
};
