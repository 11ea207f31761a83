#pragma once
// Checks level definition files before they ship. Each file is mapped onto a LevelInfo by the game's
// own JSON mapping, then held to what a level needs to be played and won as written:
//   - every key present and of its type (the reader's errors: "EnemyGroups[2].Count is not an integer");
//   - EnemyCount equal to the stickmen of all units, since the level ends when it is counted down;
//   - GroupCount equal to the groups held, from 1 to the stands the lane provides (a group past the
//     last stand is never released);
//   - every StickmanPrefabType one of the nine size classes, every Count from 0 to the most the game
//     releases at once, MaxSpaceTime above 0, and at least one stickman to fight.
// A folder is held to the game's naming too: files "level_<n>" numbered from 1 without a hole
// (a missing level plays an earlier one), nothing named like a level that the game would skip.
// Every problem is one line naming the file and the field: "level_9.json: EnemyCount 30 differs
// from the 28 stickmen in EnemyGroups".

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The problems of one level file's text; `name` opens every line.
std::vector<std::string> CheckLevelText(std::string_view text, const std::string& name, int32_t stands);

struct FolderCheck {
    int32_t files = 0;  // level files read
    std::vector<std::string> problems;
};

// Every level file of `folder`, by number, then the folder's naming; long work shows its progress on
// `progress`.
FolderCheck CheckLevelFolder(const std::filesystem::path& folder, int32_t stands, std::ostream& progress);
