/*
 * Turns the runner's command line into a SimOptions, builds the usage text, and tells whether a
 * report path would land on the saved game. ParseSimOptions starts from the struct's defaults and
 * walks the arguments once, left to right, so an option given twice keeps its last value, and the
 * first bad argument ends the parse with no options at all. Values are checked one at a time; how
 * options combine, such as --frames with --levels, is not decided here. ReportClash reads the file
 * system but changes nothing, and it only helps when asked before the report is opened for
 * writing.
 */
#include "app/sim/SimOptions.h"

#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/core/ParseNumber.h"

using eng::ParseNumber;

namespace {

// The options of the runner itself; the ad network's follow.
const char* RunnerOptions() {
    // The defaults named in this text (seed 1, 600 frames, 1/60 s, 900 s, 100 levels) repeat the
    // initialisers of SimOptions, so a changed default has to be changed in both places.
    return "usage: dicelane-sim [--levels N] [--to-level N] [--max-tries N] [--report FILE.csv] [--seed N]\n"
           "                    [--frames N] [--dt SECONDS] [--max-level-seconds S] [--save FILE]\n"
           "                    [--no-upgrades] [--ads SETTINGS] [--trace-allocations] [--memory FILE.csv]\n"
           "                    [--memory-every N] [--acknowledge FILE] [--quiet] [--help]\n"
           "\n"
           "Runs the game scene headless (no window, no drawing) with the bot playing.\n"
           "  --levels N             play N levels to their ends, one report line per level (and one for the\n"
           "                         lucky round after a won boss level, which is played out), then a summary\n"
           "  --to-level N           play until normal level N is won (with --levels: whichever comes first)\n"
           "  --max-tries N          stop when one level has been lost N times in a row (the bot is stuck)\n"
           "  --report FILE.csv      also write the level lines to FILE.csv\n"
           "  --seed N               the scene's random seed (default 1); one seed plays the same every "
           "time\n"
           "  --frames N             without --levels: run N frames (default 600); with it: stop after N "
           "frames\n"
           "  --dt SECONDS           frame time (default 1/60)\n"
           "  --max-level-seconds S  give a level up after S game seconds (default 900)\n"
           "  --save FILE            play from (and into) this saved game; without it, and without\n"
           "                         DICELANE_SAVE, a fresh temporary save that is deleted at the end\n"
           "                         (and so never synced to the disk)\n"
           "                         (with a saved game of its own the run's analytics events go to\n"
           "                         analytics.jsonl beside it, one JSON line each)\n"
           "  --no-upgrades          the bot never buys upgrades (it buys what its coins afford otherwise)\n"
           "  --trace-allocations    write the call stack of every heap allocation in steady play to stderr\n"
           "  --memory FILE.csv      also write the memory samples (every --memory-every levels) to FILE.csv\n"
           "  --memory-every N       sample the resident size, the counted heap (the game's apart from the\n"
           "                         run's own report rows) and the scene's objects every N levels\n"
           "                         (default 100), printed as the run goes\n"
           "  --acknowledge FILE     append a line to FILE, flushed, for every write that reached the saved\n"
           "                         game: the frame, the game state, the level kind and what the save holds\n"
           "  --quiet                no dev log on the terminal\n";
}

}  // namespace

// Joins the runner's options, the ad settings' help and a closing note into one text.
const char* SimUsage() {
    // Built on the first call and kept for the rest of the program, because the returned pointer
    // points into this string; a local string would leave the caller with a dangling pointer. 25
    // is the column where the descriptions in RunnerOptions begin, and the closing lines are
    // indented by as much.
    static const std::string usage = std::string(RunnerOptions()) + SimulatedAdsSettings::Help(25) +
                                     "                         The bot closes each interstitial after a second and\n"
                                     "                         takes the plain claim, never the video.\n";
    return usage.c_str();
}

// Fills a local SimOptions and returns it only when every argument was accepted, so a caller never
// sees half-parsed options. `error` should come in empty: `fail` keeps text that is already there.
std::optional<SimOptions> ParseSimOptions(int argc, const char* const* argv, std::string& error) {
    SimOptions o;
    // argv[0] is the program's name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the option as its value and moves the loop's own `i` past it,
        // so the loop does not read the value as an option. With "--seed 7" at 1 and 2, `i`
        // becomes 2 here and the loop goes on at 3. The next argument is taken whatever it looks
        // like, even when it starts with dashes.
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // Gives the reason only when `value` has not already given one: "--seed" at the end of the
        // line reports "--seed needs a value", while "--seed x" reports that it takes a whole
        // number. It returns nullopt so that a branch can report and leave in one statement.
        auto fail = [&](const char* why) {
            if (error.empty()) error = why;
            return std::nullopt;
        };
        // Help does not end the parse, so a bad argument after it still makes the whole call fail.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--seed") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.seed)) return fail("--seed takes a whole number");
        } else if (arg == "--frames") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.frames) || o.frames < 0)
                return fail("--frames takes a whole number of at least 0");
            // Tells a typed "--frames 600" from the default of 600, which the number alone cannot.
            o.framesGiven = true;
        } else if (arg == "--levels") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.levels) || o.levels < 1 || o.levels > 100000)
                return fail("--levels takes a whole number from 1 to 100000");
        } else if (arg == "--to-level") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.toLevel) || o.toLevel < 1 || o.toLevel > 100000)
                return fail("--to-level takes a whole number from 1 to 100000");
        } else if (arg == "--max-tries") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.maxTries) || o.maxTries < 1)
                return fail("--max-tries takes a whole number of at least 1");
        } else if (arg == "--dt") {
            auto v = value(arg);
            // The range is written as a negated "inside" test because comparisons with NaN are
            // false: NaN fails the inner test and is refused, where `<= 0 || > 1` would let it
            // through. 1 itself is accepted, 0 is not.
            if (!v || !ParseNumber(*v, o.frameSeconds) || !(o.frameSeconds > 0 && o.frameSeconds <= 1))
                return fail("--dt takes seconds between 0 and 1");
        } else if (arg == "--max-level-seconds") {
            auto v = value(arg);
            // `!(x > 0)` refuses zero, negative numbers and NaN; infinity passes that test and
            // needs the isfinite check, or a level could run without any time limit.
            if (!v || !ParseNumber(*v, o.maxLevelSeconds) || !(o.maxLevelSeconds > 0) ||
                !std::isfinite(o.maxLevelSeconds))
                return fail("--max-level-seconds takes a number of seconds above 0");
        } else if (arg == "--report") {
            auto v = value(arg);
            if (!v || v->empty()) return fail("--report needs a file name");
            o.report = std::string(*v);
        } else if (arg == "--ads") {
            auto v = value(arg);
            if (!v) return fail("--ads needs settings");
            std::string why;
            // The settings have their own parser and their own reason, so the message is set here
            // with the option's name in front instead of going through `fail`. The result replaces
            // `o.ads` whole: a second --ads does not add to the first.
            const auto ads = SimulatedAdsSettings::Parse(*v, why);
            if (!ads) {
                error = "--ads: " + why;
                return std::nullopt;
            }
            o.ads = *ads;
        } else if (arg == "--save") {
            auto v = value(arg);
            if (!v || v->empty()) return fail("--save needs a file name");
            o.save = std::string(*v);
        } else if (arg.starts_with("--save=")) {
            // The joined spelling, with 7 being the length of "--save=": "--save=run.db" gives
            // "run.db". Nothing is taken from the next argument, and an empty rest is refused like
            // an empty separate value.
            o.save = std::string(arg.substr(7));
            if (o.save.empty()) return fail("--save needs a file name");
        } else if (arg == "--memory") {
            auto v = value(arg);
            if (!v || v->empty()) return fail("--memory needs a file name");
            o.memory = std::string(*v);
        } else if (arg == "--memory-every") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.memoryEvery) || o.memoryEvery < 1)
                return fail("--memory-every takes a whole number of at least 1");
        } else if (arg == "--acknowledge") {
            auto v = value(arg);
            if (!v || v->empty()) return fail("--acknowledge needs a file name");
            o.acknowledge = std::string(*v);
        } else if (arg == "--no-upgrades") {
            o.upgrades = false;
        } else if (arg == "--trace-allocations") {
            o.traceAllocations = true;
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

// Tries the save's path and then each companion's, and returns at the first match. The text starts
// with a verb so that the caller can put the report's name before it.
std::string ReportClash(const std::filesystem::path& report, const std::filesystem::path& save) {
    namespace fs = std::filesystem;
    // Two names of one existing file (a link, another spelling) are the same file; a name that does
    // not exist yet is the same as another when both resolve to one path.
    auto same = [](const fs::path& a, const fs::path& b) {
        std::error_code ec;
        // When both files exist, the file system decides, which also catches hard links that no
        // comparison of paths could.
        if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
        // weakly_canonical resolves the part of the path that exists and tidies the rest, so a
        // file not yet made can be compared too. A path that cannot be resolved counts as
        // different.
        const fs::path ca = fs::weakly_canonical(a, ec);
        if (ec) return false;
        const fs::path cb = fs::weakly_canonical(b, ec);
        return !ec && ca == cb;
    };
    // SQLite makes its -wal, -shm and -journal files beside the database when it needs them, so
    // their names are tested even while the files are absent. The empty suffix stands for the save
    // itself and comes first.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
        fs::path companion = save;
        // `+=` appends to the file name itself, "run.db" to "run.db-wal"; `/=` would name an entry
        // in a directory called run.db.
        companion += suffix;
        if (same(report, companion))
            return *suffix ? "is the saved game's " + std::string(suffix) + " file " + companion.string()
                           : "is the saved game " + save.string();
    }
    return {};
}
