// Writes the shipped level files, data/Levels/level_1.json to level_N.json, from the level bands.
//
//     dicelane-make-levels [--out FOLDER] [--levels N] [--seed S] [--prune]
//
// The same seed makes the same files, so the shipped ones can be remade and checked at any time.
// Level files above N from an earlier, longer run would still be played by the game: they are listed,
// or removed with --prune.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/DevLog.h"
#include "tools/authoring/LevelBands.h"
#include "tools/authoring/LevelFiles.h"
#include "tools/authoring/MakeLevelsOptions.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<MakeLevelsOptions> options = ParseMakeLevelsOptions(argc, argv, error);
    if (!options) {
        std::cerr << "dicelane-make-levels: " << error << "\n" << MakeLevelsUsage();
        return 2;
    }
    if (options->help) {
        std::cout << MakeLevelsUsage();
        return 0;
    }
    const MakeLevelsOptions& o = *options;
    eng::DevLog::SetEcho(false);
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    for (int level = 1; level <= o.levels; ++level) {
        const std::filesystem::path file = o.out / ("level_" + std::to_string(level) + ".json");
        std::ofstream stream(file);
        stream << LevelBands::LevelFile(level, o.seed);
        if (!stream.flush()) {
            std::cerr << file.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::cout << "wrote " << o.levels << " levels to " << o.out.string() << "\n";

    const std::vector<std::filesystem::path> left = LevelFilesAbove(o.out, o.levels);
    if (left.empty()) return 0;
    const std::string span = left.front().filename().string() +
                             (left.size() > 1 ? " to " + left.back().filename().string() : std::string()) +
                             " (" + std::to_string(left.size()) + " file" + (left.size() > 1 ? "s" : "") +
                             ")";
    if (!o.prune) {
        std::cerr << "left from an earlier run, and still played by the game: " << span << " in "
                  << o.out.string() << "; --prune removes them\n";
        return 0;
    }
    for (const std::filesystem::path& file : left) {
        std::filesystem::remove(file, ec);
        if (ec) {
            std::cerr << file.string() << ": cannot be removed: " << ec.message() << "\n";
            return 1;
        }
    }
    std::cout << "removed " << span << " left from an earlier run\n";
    return 0;
}
