#pragma once
// Command-line options of dicelane-make-levels, the tool that writes the shipped level files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct MakeLevelsOptions {
    std::filesystem::path out;  // the folder written into (default: data/Levels)
    int32_t levels = 0;         // files level_1.json to level_<levels>.json
    uint32_t seed = 0;
    bool prune = false;  // remove level files numbered above `levels` left from an earlier run
    bool help = false;
};

// The usage text --help prints.
const char* MakeLevelsUsage();

// Parses the command line over the shipped defaults; numbers are read strictly ("3x" is refused).
// On a bad option returns nothing and puts the reason in `error`.
std::optional<MakeLevelsOptions> ParseMakeLevelsOptions(int argc, const char* const* argv,
                                                        std::string& error);
