/*
 * Turns the level tool's command line into a LevelsOptions and builds its usage text. One table
 * ties each generator setting to a field through a member pointer, and flag lookup, value reading,
 * error wording and usage lines all work from it. Parsing does not touch a generator: it stores
 * each setting as a step, which Apply later runs on a creator the caller has made. The arguments
 * are read in one pass, in any order, and only then is the mode chosen and the mix of flags
 * checked.
 */
#include "tools/authoring/LevelsOptions.h"

#include <sstream>
#include <string_view>
#include <variant>

#include "engine/core/ParseNumber.h"
#include "engine/core/Random.h"
#include "tools/authoring/GameLevelCreator.h"
#include "tools/authoring/LevelBands.h"

namespace {

using Field = std::variant<int32_t GameLevelCreator::*, float GameLevelCreator::*, bool GameLevelCreator::*>;

// The generator's settings, each a flag named after its field.
struct Setting {
    // Compared with the flag after its two dashes, case included, so it must be spelled just as
    // the user types it.
    std::string_view name;
    // Which alternative is held decides how the value is read and what a refusal calls it.
    Field field;
    std::string_view meaning;
};

// A new row is enough to offer another setting of these three types. A field of a further type
// also needs an alternative in Field and its own branch in ReadSetting and Kind, whose last
// branches take whatever is left to be a bool.
const Setting kSettings[] = {
    {"GroupCount", &GameLevelCreator::GroupCount, "enemy groups, one per stand"},
    {"MaxSpaceTime", &GameLevelCreator::MaxSpaceTime, "seconds between two releases of one stand"},
    {"Stickman_x1_5", &GameLevelCreator::Stickman_x1_5, "stickmen of size 1.5 to place"},
    {"Stickman_x2", &GameLevelCreator::Stickman_x2, "size 2"},
    {"Stickman_x2_5", &GameLevelCreator::Stickman_x2_5, "size 2.5"},
    {"Stickman_x3", &GameLevelCreator::Stickman_x3, "size 3"},
    {"Stickman_x3_5", &GameLevelCreator::Stickman_x3_5, "size 3.5"},
    {"Stickman_x4", &GameLevelCreator::Stickman_x4, "size 4"},
    {"Stickman_x4_5", &GameLevelCreator::Stickman_x4_5, "size 4.5"},
    {"Each_1_5_MinCount", &GameLevelCreator::Each_1_5_MinCount,
     "smallest size-1.5 release per group and pass"},
    {"Each_1_5_MaxCount", &GameLevelCreator::Each_1_5_MaxCount, "largest one (inclusive)"},
    {"BigEnableMul_2", &GameLevelCreator::BigEnableMul_2, "size 2 may come two at a time (true or false)"},
    {"BigEnableMul_2_5", &GameLevelCreator::BigEnableMul_2_5, "size 2.5 may come two at a time"},
    {"BigEnableMul_3", &GameLevelCreator::BigEnableMul_3, "size 3 may come two at a time"},
};

// Returns a pointer into kSettings, which lasts as long as the program, or null when the dashes
// are missing or no row matches. "--GroupCount" is cut to "GroupCount" and finds the first row.
const Setting* FindSetting(std::string_view flag) {
    if (!flag.starts_with("--")) return nullptr;
    flag.remove_prefix(2);
    for (const Setting& s : kSettings)
        if (s.name == flag) return &s;
    return nullptr;
}

// The setting's value read from `text`, as a step that sets it; nothing when the text is not one.
std::optional<std::function<void(GameLevelCreator&)>> ReadSetting(const Setting& s, std::string_view text) {
    // The step captures the member pointer and the parsed number by value, so it can run long
    // after `text` and this call are gone.
    if (auto* field = std::get_if<int32_t GameLevelCreator::*>(&s.field)) {
        int32_t v = 0;
        if (!eng::ParseNumber(text, v)) return std::nullopt;
        return [field = *field, v](GameLevelCreator& c) { c.*field = v; };
    }
    if (auto* field = std::get_if<float GameLevelCreator::*>(&s.field)) {
        float v = 0;
        if (!eng::ParseNumber(text, v)) return std::nullopt;
        return [field = *field, v](GameLevelCreator& c) { c.*field = v; };
    }
    const auto field = std::get<bool GameLevelCreator::*>(s.field);
    // Just these two spellings count; "1", "yes" and "True" give nothing.
    if (text != "true" && text != "false") return std::nullopt;
    return [field, v = text == "true"](GameLevelCreator& c) { c.*field = v; };
}

// Completes the refusal in ParseLevelsOptions, as in "--GroupCount takes a whole number".
std::string Kind(const Setting& s) {
    if (std::holds_alternative<int32_t GameLevelCreator::*>(s.field)) return "a whole number";
    if (std::holds_alternative<float GameLevelCreator::*>(s.field)) return "a number";
    return "true or false";
}

// Reads the field from a live creator, so the usage text follows the generator's own defaults and
// there is no second list to keep in step.
std::string DefaultOf(const Setting& s, const GameLevelCreator& c) {
    std::ostringstream text;
    std::visit(
        [&](auto field) {
            // A stream prints a bool as 1 or 0 by default, which ReadSetting refuses; the words
            // printed here can be typed back as they are.
            if constexpr (std::is_same_v<decltype(field), bool GameLevelCreator::*>)
                text << (c.*field ? "true" : "false");
            else
                text << c.*field;
        },
        s.field);
    return text.str();
}

}  // namespace

// The steps run in command-line order, so a setting given twice keeps its last value. Make calls
// this after the level band has filled the creator, which is what lets a flag override the band.
void LevelsOptions::Apply(GameLevelCreator& creator) const {
    for (const auto& set : settings) set(creator);
}

std::string LevelsUsage() {
    std::ostringstream text;
    text << "usage: dicelane-levels [--level N] [SETTINGS] [--seed S] --out FILE [--force]\n"
            "       dicelane-levels --shipped [--out FOLDER] [--levels N] [--seed S] [--force] [--prune]\n"
            "                       [--tables]\n"
            "       dicelane-levels --check FOLDER\n"
            "\n"
            "Makes normal levels' definition files with the level generator, or checks them.\n"
            "\n"
            "One level (the first form) prints a table of what each group was dealt and writes FILE:\n"
            "  --out FILE     the level file to write\n"
            "  --level N      start from level N's settings in the level bands (N from 1), with N's own\n"
            "                 draws: the shipped seed remakes the shipped level_N.json\n"
            "  --seed S       the generator's seed, a whole number from 0 to 4294967295 (default: the\n"
            "                 shipped seed); one seed and one set of settings make the same file\n"
            "  SETTINGS       the generator's settings, each --Name VALUE (default in brackets):\n";
    // This creator makes no level; it is built so that its untouched fields can be printed as the
    // defaults.
    eng::Random random;
    const GameLevelCreator defaults(random);
    for (const Setting& s : kSettings) {
        const std::string flag = "--" + std::string(s.name);
        // Pads each flag to 22 columns so the meanings line up: "--GroupCount" has 12 characters
        // and gets 10 spaces. A flag of 22 or more would still get one space, and the subtraction
        // cannot wrap below zero.
        text << "    " << flag << std::string(flag.size() < 22 ? 22 - flag.size() : 1, ' ') << s.meaning
             << " [" << DefaultOf(s, defaults) << "]\n";
    }
    text << "\n"
            "The shipped levels (the second form):\n"
            "  --shipped      level_1.json to level_N.json from the level bands\n"
            "  --out FOLDER   the folder to write into (default: the shipped data/Levels)\n"
            "  --levels N     how many levels, 1 to 100000 (default: the shipped count, "
         << LevelBands::ShippedLevels
         << ")\n"
            "  --prune        remove level files numbered above N left in the folder by an earlier run\n"
            "                 (without it they are listed and left: the game would still play them)\n"
            "  --tables       print every level's table of what was dealt\n"
            "\n"
            "Either form:\n"
            "  --force        replace files that hold something else; without it they are named and\n"
            "                 nothing is written. A file that already holds the same text is left as it is.\n"
            "Files are written whole or not at all (a temporary file beside them, then renamed).\n"
            "\n"
            "  --check FOLDER read every level file in FOLDER as the game does and name each problem,\n"
            "                 by file and field; exits with 1 when there is any\n"
            "  --help         this text\n"
            "\n"
            "Exit status: 0 done, 1 a file could not be written or a check found problems, 2 a bad\n"
            "command line or settings that cannot make a level.\n";
    return text.str();
}

// The first bad option ends the parse, even when --help came before it. A repeated flag is not
// refused: the last value counts.
std::optional<LevelsOptions> ParseLevelsOptions(int argc, const char* const* argv, std::string& error) {
    LevelsOptions o;
    o.levels = LevelBands::ShippedLevels;
    o.seed = LevelBands::ShippedSeed;
    // These record what `o` alone cannot show. `o.levels` and `o.out`, for instance, may hold a
    // default, so the checks after the loop need to know whether the flag was really given.
    bool shipped = false, outGiven = false, levelsGiven = false, prune = false, tables = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves `i` onto it, so the loop does not read it again as a
        // flag. It is taken whatever it looks like: after "--out --force" the output path is
        // "--force" and `o.force` stays false.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        // The nullopt converts to the function's own empty result, so `return fail(...)` both
        // records the reason and ends the parse.
        auto fail = [&](std::string why) {
            error = std::move(why);
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--shipped") {
            shipped = true;
        } else if (arg == "--check") {
            auto v = value();
            // An empty folder must be refused here, because an empty `o.check` is how the code
            // after the loop knows that --check was not given.
            if (!v || v->empty()) return fail("--check needs a folder");
            o.check = std::filesystem::path(*v);
        } else if (arg == "--out") {
            auto v = value();
            if (!v || v->empty()) return fail("--out needs a file or, with --shipped, a folder");
            o.out = std::filesystem::path(*v);
            outGiven = true;
        } else if (arg == "--level") {
            auto v = value();
            // Zero is refused because `o.level` uses it for "no level given", both in the checks
            // below and in Make.
            if (!v || !eng::ParseNumber(*v, o.level) || o.level < 1)
                return fail("--level takes a whole number from 1");
        } else if (arg == "--levels") {
            auto v = value();
            if (!v || !eng::ParseNumber(*v, o.levels) || o.levels < 1 || o.levels > 100000)
                return fail("--levels takes a whole number from 1 to 100000");
            levelsGiven = true;
        } else if (arg == "--seed") {
            auto v = value();
            if (!v || !eng::ParseNumber(*v, o.seed))
                return fail("--seed takes a whole number from 0 to 4294967295");
        } else if (arg == "--force") {
            o.force = true;
        } else if (arg == "--prune") {
            prune = true;
        } else if (arg == "--tables") {
            tables = true;
        } else if (const Setting* s = FindSetting(arg)) {
            auto v = value();
            // Stays empty both when the value is missing and when it cannot be read, so one
            // refusal serves both cases.
            std::optional<std::function<void(GameLevelCreator&)>> set;
            if (v) set = ReadSetting(*s, *v);
            if (!set) return fail(std::string(arg) + " takes " + Kind(*s));
            o.settings.push_back(std::move(*set));
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    // Must come before the checks on forms, or --help alone would be refused for having no --out.
    if (o.help) return o;

    // Each flag belongs to one form; a flag of another form would be silently ignored.
    auto fail = [&](std::string why) {
        error = std::move(why);
        return std::nullopt;
    };
    // The order of these branches decides which reason is given: --check together with --shipped
    // is refused as a --check command.
    if (!o.check.empty()) {
        if (shipped || outGiven || o.level || levelsGiven || o.force || prune || tables ||
            !o.settings.empty())
            return fail("--check takes no other option");
        o.mode = LevelsMode::Check;
    } else if (shipped) {
        if (o.level || !o.settings.empty())
            return fail(
                "--shipped takes its settings from the level bands; --level and the settings make one level");
        o.mode = LevelsMode::Shipped;
        // Only this form has a default place to write; a single level must name its file, so a
        // bare command cannot overwrite a shipped one.
        if (!outGiven) o.out = std::filesystem::path(DICELANE_DATA_DIR) / "Levels";
        o.prune = prune;
        o.tables = tables;
    } else {
        if (levelsGiven || prune || tables) return fail("--levels, --prune and --tables go with --shipped");
        if (!outGiven)
            return fail("nothing to do: give --out FILE, --shipped or --check FOLDER (see --help)");
    }
    return o;
}
