#pragma once
// The level files of a folder by number, as the game names them: "level_<n>.json" (or ".txt", which
// the game reads when there is no ".json"), n from 1 with no leading zeros.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The level number of `file`'s name, or nothing when the game would not read it as a level.
std::optional<int32_t> LevelNumberOf(const std::filesystem::path& file);

// The level files numbered above `levels` in `folder`, by number; none when the folder is missing.
// The game plays every level file it finds, so these are what an earlier, longer run left behind.
std::vector<std::filesystem::path> LevelFilesAbove(const std::filesystem::path& folder, int32_t levels);
