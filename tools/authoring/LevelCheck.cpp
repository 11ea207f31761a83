/*
 * Compares what a level file declares with what its groups really hold, and a folder's file names
 * with the numbering the game expects. CheckLevelFolder() gathers files by level number, picks one
 * per number and hands its text to CheckLevelText(), whose lines join the folder's own in one
 * list. A problem in one level does not stop the others from being checked.
 */
#include "tools/authoring/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/io/JsonReader.h"
#include "game/ai/GameLevel.h"
#include "game/ai/LevelInfo.h"
#include "game/stickman/StickManPrefabType.h"
#include "tools/authoring/Progress.h"

namespace {

// The match is exact, so a difference in case or a stray space makes a name unknown.
bool IsSizeClass(std::string_view text) {
    const auto& all = StickManPrefabType::All;
    return std::find(all.begin(), all.end(), text) != all.end();
}

std::string Number(float v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// "level_7.json", or "level_7.json to level_9.json" for a run of numbers.
std::string Span(int32_t first, int32_t last) {
    const std::string a = "level_" + std::to_string(first) + ".json";
    return first == last ? a : a + " to level_" + std::to_string(last) + ".json";
}

}  // namespace

std::vector<std::string> CheckLevelText(std::string_view text, const std::string& name, int32_t stands) {
    // Editors may save a byte-order mark; the game drops it too.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    LevelInfo level;
    eng::JsonReader reader(text, name);
    // Mapping errors are returned alone, because the checks below compare fields that a failed
    // read may not have filled.
    if (!reader.Read(level)) return reader.Errors();

    std::vector<std::string> problems;
    auto problem = [&](const std::string& field, const std::string& what) {
        problems.push_back(name + ": " + field + " " + what);
    };
    // Presence is asked of the JSON itself: in LevelInfo an absent key looks the same as one that
    // holds the field's default value.
    eng::JsonNode root = reader.Root();
    auto has = [&](const char* key) {
        if (root.Has(key)) return true;
        problem(key, "is missing");
        return false;
    };
    // All four are asked up front so that every missing key is reported. The flags then mute
    // follow-up complaints: a file without EnemyCount gets "is missing" but no mismatch line as
    // well.
    const bool hasCount = has("EnemyCount"), hasGroupCount = has("GroupCount"),
               hasSpace = has("MaxSpaceTime"), hasGroups = has("EnemyGroups");

    // The negated comparison catches NaN as well as 0 and negatives; isfinite catches infinity.
    if (hasSpace && (!(level.MaxSpaceTime > 0) || !std::isfinite(level.MaxSpaceTime)))
        problem("MaxSpaceTime", Number(level.MaxSpaceTime) + " is not a number of seconds above 0");
    const auto groups = static_cast<int64_t>(level.EnemyGroups.size());
    if (hasGroupCount && level.GroupCount != groups)
        problem("GroupCount", std::to_string(level.GroupCount) + " differs from the " +
                                  std::to_string(groups) + " groups in EnemyGroups");
    // The spawner switches on one stand per group, as many as the lane has.
    const std::string pastStands = " enemy stands: the groups past the last stand are never released";
    if (hasGroupCount && level.GroupCount > stands)
        problem("GroupCount", std::to_string(level.GroupCount) + " is more than the " +
                                  std::to_string(stands) + pastStands);
    // Skipped when GroupCount has the same value, as the check above has then reported it. With 6
    // stands, 8 groups and GroupCount 8 give one line about stands; 8 groups and GroupCount 5 give
    // a mismatch line and this one.
    if (groups > stands && groups != level.GroupCount)
        problem("EnemyGroups", "holds " + std::to_string(groups) + " groups, more than the " +
                                   std::to_string(stands) + pastStands);

    // Sum of the valid counts only, in 64 bits so that many units cannot overflow it.
    int64_t held = 0;
    for (size_t g = 0; g < level.EnemyGroups.size(); ++g) {
        const std::vector<GroupUnit>& units = level.EnemyGroups[g].StickmanGroups;
        for (size_t u = 0; u < units.size(); ++u) {
            const GroupUnit& unit = units[u];
            const std::string field =
                "EnemyGroups[" + std::to_string(g) + "].StickmanGroups[" + std::to_string(u) + "]";
            if (!IsSizeClass(unit.StickmanPrefabType))
                problem(field + ".StickmanPrefabType",
                        "\"" + unit.StickmanPrefabType + "\" is not a size class");
            // 0 is accepted, as GameLevelCreator can deal such units when its smallest release is
            // 0. A count outside the range stays out of the sum, so it can also bring on the
            // EnemyCount mismatch below.
            if (unit.Count < 0 || unit.Count > GameLevel::MaxUnitCount)
                problem(field + ".Count", std::to_string(unit.Count) + " is outside 0 to " +
                                              std::to_string(GameLevel::MaxUnitCount));
            else
                held += unit.Count;
        }
    }
    // Also reached when EnemyGroups is present but empty.
    if (held == 0 && hasGroups) problem("EnemyGroups", "holds no stickman to fight");
    if (hasCount && level.EnemyCount != held)
        problem("EnemyCount", std::to_string(level.EnemyCount) + " differs from the " + std::to_string(held) +
                                  " stickmen in EnemyGroups");
    return problems;
}

FolderCheck CheckLevelFolder(const std::filesystem::path& folder, int32_t stands, std::ostream& progress) {
    FolderCheck out;
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // is reported like one that is not a folder.
    if (!std::filesystem::is_directory(folder, ec)) {
        out.problems.push_back(folder.string() + ": is not a folder");
        return out;
    }
    // Level number -> its files; the game reads level_<n>.json, and level_<n>.txt only without it.
    std::map<int32_t, std::vector<std::filesystem::path>> levels;
    std::vector<std::filesystem::path> misnamed;
    // A failure to open or advance ends the loop and stays in ec, which is reported after it; the
    // files found until then are still checked.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        // Kept apart from ec, so one entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        if (const std::optional<int32_t> n = GameLevel::LevelNumberOf(file)) {
            levels[*n].push_back(file);
        } else if (file.filename().string().starts_with("level_")) {
            misnamed.push_back(file);
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(misnamed.begin(), misnamed.end());
    for (const std::filesystem::path& file : misnamed)
        out.problems.push_back(
            file.string() +
            ": is named like a level file but the game never reads it (level_<n>.json, n from 1 "
            "without leading zeros)");
    if (ec) out.problems.push_back(folder.string() + ": cannot be listed: " + ec.message());
    if (levels.empty()) {
        out.problems.push_back(folder.string() + ": holds no level files");
        return out;
    }

    // The total is the count of level numbers, not of files, matching the single Step() per number
    // below.
    Progress shown(progress, "checked", static_cast<int64_t>(levels.size()));
    int32_t expected = 1;
    for (auto& [n, files] : levels) {
        // The map runs in ascending order, so a jump past the expected number is a hole. With
        // levels 1, 2 and 5, reaching 5 while expecting 3 reports level_3.json to level_4.json.
        if (n > expected)
            out.problems.push_back(folder.string() + ": " + Span(expected, n - 1) +
                                   (n - 1 > expected ? " are" : " is") +
                                   " missing: the game plays an earlier level instead");
        expected = n + 1;
        std::sort(files.begin(), files.end());  // ".json" before ".txt"
        // Starts at 1 because files[0] is the one that gets checked; the rest are only named.
        for (size_t i = 1; i < files.size(); ++i)
            out.problems.push_back(files[i].string() + ": is never read, " + files[0].filename().string() +
                                   " is read instead");
        // Binary mode hands over the bytes as stored, without line-end translation.
        std::ifstream in(files[0], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that did not open yields empty text, so the stream is tested first; otherwise the
        // failure would show up as faulty JSON.
        if (!in || in.bad()) {
            out.problems.push_back(files[0].string() + ": cannot be read");
        } else {
            for (std::string& p : CheckLevelText(text, files[0].string(), stands))
                out.problems.push_back(std::move(p));
        }
        ++out.files;
        shown.Step();
    }
    return out;
}
