/*
 * Carries out the parsed command in one of three modes: make one level file, make the whole
 * shipped run, or check a folder. Both making modes go through Make, which sets up a fresh
 * generator and returns the file's text together with its report, leaving the disk alone. The text
 * then goes through WriteLevelFile, whose outcome decides what is reported. The shipped run
 * compares its levels with the folder before it writes the first one, and deals with leftover
 * files last.
 */
#include "tools/authoring/LevelsTool.h"

#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Random.h"
#include "game/scene/assembly/GameSceneConfig.h"
#include "tools/authoring/DealTable.h"
#include "tools/authoring/GameLevelCreator.h"
#include "tools/authoring/LevelBands.h"
#include "tools/authoring/LevelCheck.h"
#include "tools/authoring/LevelFileWrite.h"
#include "tools/authoring/LevelFiles.h"
#include "tools/authoring/LevelsOptions.h"
#include "tools/authoring/Progress.h"

namespace {

constexpr const char* kTool = "dicelane-levels: ";

// The enemy stands the game's lane provides, as its scene file says.
int32_t Stands() {
    return GameSceneConfig::Load().EnemyBirth.Count;
}

std::string FileName(int32_t level) {
    return "level_" + std::to_string(level) + ".json";
}

// "level_4.json to level_5.json (2 files)".
std::string SpanOf(const std::vector<std::string>& names) {
    // `names` must not be empty, and must be in level order, since only the first and last are
    // shown. LeftOver meets both: it returns early on an empty list and gets its files sorted.
    if (names.size() == 1) return names.front();
    return names.front() + " to " + names.back() + " (" + std::to_string(names.size()) + " files)";
}

// One level made: the file's text and what the author is shown of it.
struct Made {
    std::string text;
    std::string table;
    // Empty when there is nothing to warn about; both making modes test for that before printing
    // it.
    std::string notPlaced;
    int32_t groups = 0;
    float spaceTime = 0;
};

// Makes level `level` (0: the generator's own defaults) with `options`' seed and settings; nothing
// when the settings cannot make a level, with each reason in `problems`.
std::optional<Made> Make(const LevelsOptions& options, int32_t level, int32_t stands,
                         std::vector<std::string>& problems) {
    // The random numbers start afresh from the seed and the level number on each call, so a level
    // does not depend on those made before it. Shipped relies on this when it makes a level a
    // second time to write it.
    eng::Random random(LevelBands::LevelSeed(options.seed, level));
    GameLevelCreator creator(random);
    if (level > 0) LevelBands::SetUp(creator, level);
    // Taken after the band's settings and before the flags, so the comparison below sees what the
    // flags did to the interval.
    const float guess = creator.MaxSpaceTime;
    options.Apply(creator);
    // The band's pace sets the interval unless the author gave one.
    const bool paced = level > 0 && creator.MaxSpaceTime == guess;
    // The count comes from the game's scene and has no flag of its own. It has to be set before
    // the settings are checked and the level is made.
    creator.StandCount = stands;
    problems = creator.SettingsProblems();
    if (!problems.empty() || !creator.init()) return std::nullopt;
    // Pacing comes after init and before the text and table are built, so that the file and the
    // printed report carry the same interval.
    if (paced) LevelBands::Pace(creator, level);
    return Made{LevelBands::FileText(creator), DealTable(*creator.LevelInfo), NotPlaced(creator),
                creator.LevelInfo->GroupCount, creator.LevelInfo->MaxSpaceTime};
}

// Returns the exit status for unusable settings, so a caller can report and leave in one
// statement.
int Refuse(std::ostream& err, const std::string& what, const std::vector<std::string>& problems) {
    err << kTool << what << " cannot make a level:\n";
    for (const std::string& p : problems) err << "  " << p << "\n";
    return 2;
}

void PrintLevel(std::ostream& out, const std::string& name, const Made& made) {
    out << name << ": " << made.groups << (made.groups == 1 ? " group" : " groups") << ", a release every "
        << made.spaceTime << " s from each stand\n"
        << made.table;
}

// The table is printed before the write is tried, so the author sees what was dealt even when the
// file is then refused or fails.
int One(const LevelsOptions& o, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems;
    const std::optional<Made> made = Make(o, o.level, Stands(), problems);
    if (!made) return Refuse(err, "the settings", problems);
    PrintLevel(out, o.out.string(), *made);
    if (!made->notPlaced.empty()) err << "warning: " << o.out.string() << ": " << made->notPlaced << "\n";

    std::error_code ec;
    // A bare name such as "level_4.json" has no parent path and so no folder to make. An error
    // here is not reported by itself; the outcome of the write decides the result.
    if (o.out.has_parent_path()) std::filesystem::create_directories(o.out.parent_path(), ec);
    const WriteResult written = WriteLevelFile(o.out, made->text, o.force);
    switch (written.outcome) {
        case WriteOutcome::Written:
            out << "wrote " << o.out.string() << "\n";
            return 0;
        case WriteOutcome::Unchanged:
            out << o.out.string() << " already holds this level\n";
            return 0;
        case WriteOutcome::Exists:
            err << kTool << written.why << "; --force replaces it. Nothing was written\n";
            return 1;
        case WriteOutcome::Failed:
            break;
    }
    err << kTool << written.why << "\n";
    return 1;
}

// Level files numbered above the count, which the game would still play: named, or removed with --prune.
int LeftOver(const LevelsOptions& o, std::ostream& out, std::ostream& err) {
    const std::vector<std::filesystem::path> left = LevelFilesAbove(o.out, o.levels);
    if (left.empty()) return 0;
    std::vector<std::string> names;
    for (const auto& file : left) names.push_back(file.filename().string());
    const std::string span = SpanOf(names);
    // Without --prune, leftovers are only a notice: the run itself succeeded, so the status stays
    // 0.
    if (!o.prune) {
        err << "left from an earlier run, and still played by the game: " << span << " in " << o.out.string()
            << "; --prune removes them\n";
        return 0;
    }
    for (const std::filesystem::path& file : left) {
        std::error_code ec;
        // A file that has gone since the listing does not set `ec`. A real failure ends the loop
        // at once, with the files before it already removed.
        std::filesystem::remove(file, ec);
        if (ec) {
            err << kTool << file.string() << ": cannot be removed: " << ec.message() << "\n";
            return 1;
        }
    }
    out << "removed " << span << " left from an earlier run\n";
    return 0;
}

// Works in two passes: the first makes each level to learn which files differ, the second makes
// those again and writes them. Only level numbers are kept between the passes, not texts, so a run
// of 100000 levels does not hold them all in memory.
int Shipped(const LevelsOptions& o, std::ostream& out, std::ostream& err) {
    const int32_t stands = Stands();
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    // Asking for the folder itself covers the cases together: it was there already, it was just
    // made, it could not be made, or a plain file has its name.
    if (!std::filesystem::is_directory(o.out, ec)) {
        err << kTool << o.out.string() << ": is not a folder and cannot be made one\n";
        return 1;
    }
    // First every level is made and held against the file there, so a refusal writes nothing at all.
    std::vector<int32_t> toWrite;
    std::vector<std::string> other;  // files that hold something else
    int32_t unchanged = 0;
    Progress dealt(err, "dealt", o.levels);
    for (int32_t level = 1; level <= o.levels; ++level) {
        std::vector<std::string> problems;
        const std::optional<Made> made = Make(o, level, stands, problems);
        if (!made)
            return Refuse(err, "the level bands' settings for level " + std::to_string(level), problems);
        const std::filesystem::path file = o.out / FileName(level);
        if (o.tables) PrintLevel(out, file.string(), *made);
        if (!made->notPlaced.empty()) err << "warning: " << file.string() << ": " << made->notPlaced << "\n";
        // With five levels of which three match, one differs and one has no file, `unchanged` ends
        // at 3, `other` holds one name and `toWrite` two numbers. Only the one in `other` calls
        // for --force.
        if (HoldsText(file, made->text)) {
            ++unchanged;
        } else {
            if (std::filesystem::exists(file, ec)) other.push_back(file.filename().string());
            toWrite.push_back(level);
        }
        dealt.Step();
    }
    if (!other.empty() && !o.force) {
        err << kTool << other.size() << " of the files in " << o.out.string() << " hold other levels: ";
        // Keeps the message short: with eight such files, five are named, followed by "and 3
        // more".
        constexpr size_t named = 5;
        for (size_t i = 0; i < other.size() && i < named; ++i) err << (i ? ", " : "") << other[i];
        if (other.size() > named) err << " and " << other.size() - named << " more";
        err << ". --force replaces them. Nothing was written\n";
        return 1;
    }
    Progress written(err, "written", static_cast<int64_t>(toWrite.size()));
    for (int32_t level : toWrite) {
        std::vector<std::string> problems;
        const std::optional<Made> made = Make(o, level, stands, problems);
        if (!made)
            return Refuse(err, "the level bands' settings for level " + std::to_string(level), problems);
        // `o.force` is passed on rather than true, so without it a file that came to hold another
        // level since the first pass ends the run as Exists instead of being replaced.
        const WriteResult result = WriteLevelFile(o.out / FileName(level), made->text, o.force);
        if (result.outcome == WriteOutcome::Exists || result.outcome == WriteOutcome::Failed) {
            err << kTool << result.why << "\n";
            return 1;
        }
        written.Step();
    }
    out << o.out.string() << ": " << o.levels << " levels, " << toWrite.size() << " written, " << unchanged
        << " unchanged\n";
    return LeftOver(o, out, err);
}

// The problems go to `out` because they are the report asked for. One problem is enough for status
// 1, which lets a script test the folder.
int Check(const LevelsOptions& o, std::ostream& out, std::ostream& err) {
    const FolderCheck checked = CheckLevelFolder(o.check, Stands(), err);
    for (const std::string& p : checked.problems) out << p << "\n";
    out << o.check.string() << ": " << checked.files << " level files, ";
    if (checked.problems.empty()) {
        out << "no problems\n";
        return 0;
    }
    out << checked.problems.size() << (checked.problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

}  // namespace

int RunLevels(const LevelsOptions& options, std::ostream& out, std::ostream& err) {
    switch (options.mode) {
        case LevelsMode::Shipped:
            return Shipped(options, out, err);
        case LevelsMode::Check:
            return Check(options, out, err);
        // Leaves the switch so that the function ends in a return whatever the mode holds.
        case LevelsMode::One:
            break;
    }
    return One(options, out, err);
}
