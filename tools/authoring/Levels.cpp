// dicelane-levels, the level authoring tool: makes one level file from the level generator's
// settings, remakes the shipped levels from the level bands, or checks a folder of level files.
// `dicelane-levels --help` says how.

#include <iostream>
#include <optional>
#include <string>

#include "engine/core/DevLog.h"
#include "tools/authoring/LevelsOptions.h"
#include "tools/authoring/LevelsTool.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<LevelsOptions> options = ParseLevelsOptions(argc, argv, error);
    if (!options) {
        std::cerr << "dicelane-levels: " << error << "\n\n" << LevelsUsage();
        return 2;
    }
    if (options->help) {
        std::cout << LevelsUsage();
        return 0;
    }
    // The generator logs every level it makes; the tool prints its own report instead.
    eng::DevLog::SetEcho(false);
    return RunLevels(*options, std::cout, std::cerr);
}
