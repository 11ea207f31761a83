/*
 * Turns the command line of the shipped-level writer into a MakeLevelsOptions, or into a reason
 * for refusing it. The defaults are filled in first and the flags overwrite them in a single pass,
 * so the result is complete whichever flags are given. The caller tests for a missing result, then
 * for help, before using the rest.
 */
#include "tools/authoring/MakeLevelsOptions.h"

#include <string_view>

#include "engine/core/ParseNumber.h"
#include "tools/authoring/LevelBands.h"

const char* MakeLevelsUsage() {
    return "usage: dicelane-make-levels [--out FOLDER] [--levels N] [--seed S] [--prune] [--help]\n"
           "\n"
           "Writes level_1.json to level_N.json from the level bands.\n"
           "  --out FOLDER  the folder to write into (default: the shipped data/Levels)\n"
           "  --levels N    how many levels, 1 to 100000 (default: the shipped count)\n"
           "  --seed S      the generator's seed (default: the shipped seed); one seed makes the same files\n"
           "  --prune       remove level files numbered above N left in the folder by an earlier run\n"
           "                (without it they are listed and left: the game would still play them)\n";
}

// --help does not stop the reading, so a bad option after it is still refused.
std::optional<MakeLevelsOptions> ParseMakeLevelsOptions(int argc, const char* const* argv,
                                                        std::string& error) {
    MakeLevelsOptions o;
    o.out = std::filesystem::path(DICELANE_DATA_DIR) / "Levels";
    o.levels = LevelBands::ShippedLevels;
    o.seed = LevelBands::ShippedSeed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves `i` onto the value, and the loop's own step then goes past it. Gives nothing when
        // the flag is the last argument.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        auto fail = [&](std::string why) {
            error = std::move(why);
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--out") {
            auto v = value();
            if (!v || v->empty()) return fail("--out needs a folder");
            o.out = std::filesystem::path(*v);
        } else if (arg == "--levels") {
            auto v = value();
            // The order of the tests matters: the value must exist before it is parsed, and be
            // parsed before its range means anything.
            if (!v || !eng::ParseNumber(*v, o.levels) || o.levels < 1 || o.levels > 100000)
                return fail("--levels takes a whole number from 1 to 100000");
        } else if (arg == "--seed") {
            auto v = value();
            if (!v || !eng::ParseNumber(*v, o.seed))
                return fail("--seed takes a whole number from 0 to 4294967295");
        } else if (arg == "--prune") {
            o.prune = true;
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    return o;
}
