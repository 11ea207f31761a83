// Writes the shipped level files, data/Levels/level_1.json to level_N.json, from the level bands.
//
//     dicelane-make-levels [--out FOLDER] [--levels N] [--seed S]
//
// The same seed makes the same files, so the shipped ones can be remade and checked at any time.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/DevLog.h"
#include "tools/authoring/LevelBands.h"

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(DICELANE_DATA_DIR) / "Levels";
    int levels = LevelBands::ShippedLevels;
    uint32_t seed = LevelBands::ShippedSeed;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--levels" && hasValue) {
            levels = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            const bool help = arg == "--help" || arg == "-h";
            (help ? std::cout : std::cerr)
                << "usage: dicelane-make-levels [--out FOLDER] [--levels N] [--seed S]\n";
            return help ? 0 : 2;
        }
    }
    if (levels < 1) {
        std::cerr << "--levels needs a number of 1 or more\n";
        return 2;
    }
    eng::DevLog::SetEcho(false);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (int level = 1; level <= levels; ++level) {
        const std::filesystem::path file = out / ("level_" + std::to_string(level) + ".json");
        std::ofstream stream(file);
        stream << LevelBands::LevelFile(level, seed);
        if (!stream.flush()) {
            std::cerr << file.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::cout << "wrote " << levels << " levels to " << out.string() << "\n";
    return 0;
}
