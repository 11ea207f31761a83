#pragma once
// The level files of a folder by number, named as the game names them (GameLevel::LevelNumberOf).

#include <cstdint>
#include <filesystem>
#include <vector>

// The level files numbered above `levels` in `folder`, by number; none when the folder is missing.
// The game plays every level file it finds, so these are what an earlier, longer run left behind.
std::vector<std::filesystem::path> LevelFilesAbove(const std::filesystem::path& folder, int32_t levels);
