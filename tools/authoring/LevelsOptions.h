#pragma once
// Command-line options of dicelane-levels, the level authoring tool. It does one of three things:
//     dicelane-levels [--level N] [SETTINGS] [--seed S] --out FILE [--force]
//         one level file from GameLevelCreator's settings (the generator's defaults, or level N's
//         from the level bands), each setting a flag named after its field: --GroupCount 4;
//     dicelane-levels --shipped [--out FOLDER] [--levels N] [--seed S] [--force] [--prune] [--tables]
//         the shipped levels, level_1.json to level_N.json, from the level bands;
//     dicelane-levels --check FOLDER
//         every level file of the folder read as the game reads it, each problem named.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameLevelCreator;

enum class LevelsMode { One, Shipped, Check };

struct LevelsOptions {
    LevelsMode mode = LevelsMode::One;
    std::filesystem::path out;    // One: the file; Shipped: the folder (default: data/Levels)
    std::filesystem::path check;  // Check: the folder
    int32_t level = 0;            // One: start from this level's band settings (0: the generator's defaults)
    int32_t levels = 0;           // Shipped: files level_1.json to level_<levels>.json
    uint32_t seed = 0;
    bool force = false;   // replace a file that holds something else
    bool prune = false;   // Shipped: remove level files numbered above `levels` left from a longer run
    bool tables = false;  // Shipped: print every level's table of what was dealt
    bool help = false;
    // The setting flags given, in order, each setting one field of the generator.
    std::vector<std::function<void(GameLevelCreator&)>> settings;

    // Applies the setting flags to `creator`.
    void Apply(GameLevelCreator& creator) const;
};

// The usage text --help prints.
std::string LevelsUsage();

// Parses the command line over the shipped defaults; numbers are read strictly ("3x" is refused).
// On a bad option returns nothing and puts the reason in `error`. Whether the settings make a level
// is the generator's to say (GameLevelCreator::SettingsProblems).
std::optional<LevelsOptions> ParseLevelsOptions(int argc, const char* const* argv, std::string& error);
