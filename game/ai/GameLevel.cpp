#include "game/ai/GameLevel.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/core/DevLog.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TextResources.h"
#include "game/core/GameReset.h"
#include "game/stickman/StickManPrefabType.h"

std::unique_ptr<GameLevel> GameLevel::Mgr;

namespace {

constexpr std::string_view kTag = "levels";

bool IsSizeClass(std::string_view text) {
    const auto& all = StickManPrefabType::All;
    return std::find(all.begin(), all.end(), text) != all.end();
}

std::string Key(int32_t index) {
    return "level_" + std::to_string(index);
}

std::string ResourcePath(int32_t index) {
    return "Levels/level_" + std::to_string(index);
}

// The level number of a file name "level_<n>.json" or "level_<n>.txt", n ≥ 1 without leading zeros.
std::optional<int32_t> NumberOf(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext != ".json" && ext != ".txt") return std::nullopt;
    const std::string stem = file.stem().string();
    constexpr std::string_view prefix = "level_";
    if (!stem.starts_with(prefix) || stem.size() == prefix.size() || stem[prefix.size()] == '0')
        return std::nullopt;
    int32_t n = 0;
    const char* first = stem.data() + prefix.size();
    const char* last = stem.data() + stem.size();
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || n < 1) return std::nullopt;
    return n;
}

std::string Seconds(float s) {
    std::ostringstream text;
    text << s;
    return text.str();
}

std::string Quoted(std::string_view text) {
    return std::string(1, '"').append(text).append(1, '"');
}

// Drops and clamps what a level cannot be played with; false when nothing to fight is left.
bool Check(LevelInfo& level, const std::string& file) {
    auto report = [&](const std::string& field, const std::string& problem) {
        eng::DevLog::Warn(kTag, file + ": " + field + " " + problem);
    };
    if (!(level.MaxSpaceTime > 0)) {
        report("MaxSpaceTime", Seconds(level.MaxSpaceTime) + " is not above 0; using " +
                                   Seconds(GameLevel::MinSpaceTime) + " s");
        level.MaxSpaceTime = GameLevel::MinSpaceTime;
    }
    int64_t held = 0;
    for (size_t g = 0; g < level.EnemyGroups.size(); ++g) {
        std::vector<GroupUnit>& units = level.EnemyGroups[g].StickmanGroups;
        size_t kept = 0;
        for (size_t u = 0; u < units.size(); ++u) {
            GroupUnit& unit = units[u];
            const std::string field =
                "EnemyGroups[" + std::to_string(g) + "].StickmanGroups[" + std::to_string(u) + "]";
            if (!IsSizeClass(unit.StickmanPrefabType)) {
                report(field + ".StickmanPrefabType",
                       Quoted(unit.StickmanPrefabType) + " is not a size class; the unit is dropped");
                continue;
            }
            if (unit.Count < 0) {
                report(field + ".Count", std::to_string(unit.Count) + " is negative; the unit is dropped");
                continue;
            }
            if (unit.Count > GameLevel::MaxUnitCount) {
                report(field + ".Count", std::to_string(unit.Count) + " is more than " +
                                             std::to_string(GameLevel::MaxUnitCount) + "; using " +
                                             std::to_string(GameLevel::MaxUnitCount));
                unit.Count = GameLevel::MaxUnitCount;
            }
            held += unit.Count;
            if (kept != u) units[kept] = std::move(unit);
            ++kept;
        }
        units.resize(kept);
    }
    const auto groups = static_cast<int32_t>(level.EnemyGroups.size());
    if (level.GroupCount != groups) {
        report("GroupCount", std::to_string(level.GroupCount) + " differs from the " +
                                 std::to_string(groups) + " groups in EnemyGroups; using " +
                                 std::to_string(groups));
        level.GroupCount = groups;
    }
    if (held == 0) {
        eng::DevLog::Error(kTag, file + ": EnemyGroups holds no enemy to fight");
        return false;
    }
    // Every enemy released must be counted down for the level to end, so the count is what the
    // groups really hold.
    const auto count = static_cast<int32_t>(std::min<int64_t>(held, INT32_MAX));
    if (level.EnemyCount != count) {
        report("EnemyCount", std::to_string(level.EnemyCount) + " differs from the " + std::to_string(count) +
                                 " stickmen in EnemyGroups; using " + std::to_string(count));
        level.EnemyCount = count;
    }
    return true;
}

// The checked definition in level `index`'s file, or nothing when the file is missing, unreadable or
// holds nothing to fight; `name` is the file's name as the dev log gives it.
std::optional<LevelInfo> ReadChecked(int32_t index, std::string& name) {
    name = ResourcePath(index);
    std::optional<eng::TextResource> text = eng::TextResources::Read(name);
    if (!text) return std::nullopt;
    name = text->name;
    LevelInfo level;
    eng::JsonReader reader(text->text, name);
    const bool read = reader.Read(level);
    reader.Report(kTag);
    if (!read || !Check(level, name)) return std::nullopt;
    return level;
}

}  // namespace

GameLevel& GameLevel::Instance() {
    if (!Mgr) {
        Mgr.reset(new GameLevel());
        GameReset::Register(&Mgr, [] { Mgr.reset(); });
    }
    return *Mgr;
}

std::optional<int32_t> GameLevel::LevelNumberOf(const std::filesystem::path& file) {
    return NumberOf(file);
}

LevelInfo GameLevel::BuiltInLevel() {
    LevelInfo level;
    level.EnemyCount = 7;
    level.GroupCount = 2;
    level.MaxSpaceTime = 8;
    level.EnemyGroups = {
        EnemyGroup{.GroupId = 0, .StickmanGroups = {{"Stickman_x1.5", 2}, {"Stickman_x1.5", 2}}},
        EnemyGroup{.GroupId = 1, .StickmanGroups = {{"Stickman_x1.5", 1}, {"Stickman_x1.5", 2}}},
    };
    return level;
}

int32_t GameLevel::LastLevel() {
    if (lastLevel_ >= 0) return lastLevel_;
    lastLevel_ = 0;
    // Listed through the resource reader: on a phone the levels are packed assets, not a folder.
    const std::string folder = "Levels (in " + eng::TextResources::Where() + ")";
    for (const std::string& name : eng::TextResources::List("Levels"))
        if (std::optional<int32_t> n = NumberOf(name)) files_.push_back(*n);
    std::sort(files_.begin(), files_.end());
    files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
    // The levels run on from level 1 over holes of up to a late band of missing files; a file past a
    // longer gap is a stray (its number mistyped, or left from another set), and counting it would
    // have every level up to it replay the last one before the gap instead of the late band.
    auto run = files_.begin();
    while (run != files_.end() && *run - lastLevel_ <= LateBandLength + 1) lastLevel_ = *run++;
    if (run != files_.end()) {
        eng::DevLog::Error(kTag, folder + ": " + std::to_string(files_.end() - run) +
                                     " level file(s) from level_" + std::to_string(*run) +
                                     " on lie past a gap of more than " + std::to_string(LateBandLength) +
                                     " levels after level " + std::to_string(lastLevel_) +
                                     " and are not played");
        files_.erase(run, files_.end());
    }
    if (lastLevel_ == 0)
        eng::DevLog::Error(kTag, folder + ": no level files; every level plays the built-in level");
    return lastLevel_;
}

int32_t GameLevel::FileLevel(int32_t index) {
    if (index < 1) return 1;
    const int32_t last = LastLevel();
    // Without any file every level plays the built-in level: level 1's, so a far saved level is
    // not walked back one bad level at a time.
    if (last < 1) return 1;
    if (index <= last) return index;
    const int32_t band = std::min(LateBandLength, last);
    return last - band + 1 + (index - last - 1) % band;
}

const LevelInfo& GameLevel::GetLevelInfoByIndex(int32_t index) {
    const int32_t file = FileLevel(index);
    auto it = LevelDic.find(Key(file));
    if (it != LevelDic.end()) return it->second;
    return Load(file);
}

const LevelInfo& GameLevel::Load(int32_t index) {
    std::string name;
    if (std::optional<LevelInfo> level = ReadChecked(index, name)) return Keep(index, std::move(*level));
    // The nearest earlier good level stands in, so the counter never reaches a level that cannot be
    // set up or cannot end. Only files that exist are looked at, nearest first, each read once: the
    // bad ones on the way play the same stand-in and are kept with it.
    LastLevel();
    std::vector<std::pair<int32_t, std::string>> bad = {{index, name}};
    int32_t standIn = 0;
    const LevelInfo* standInLevel = nullptr;
    for (auto it = std::lower_bound(files_.begin(), files_.end(), index);
         it != files_.begin() && !standInLevel;) {
        const int32_t n = *--it;
        if (auto known = LevelDic.find(Key(n)); known != LevelDic.end()) {
            auto earlier = standIns_.find(n);
            standIn = earlier == standIns_.end() ? n : earlier->second;
            standInLevel = &known->second;
        } else if (std::optional<LevelInfo> level = ReadChecked(n, name)) {
            standIn = n;
            standInLevel = &Keep(n, std::move(*level));
        } else {
            bad.emplace_back(n, name);
        }
    }
    const LevelInfo fallback = standInLevel ? *standInLevel : BuiltInLevel();
    for (const auto& [n, file] : bad) {
        standIns_[n] = standIn;
        eng::DevLog::Error(
            kTag, file + ": cannot be played; level " + std::to_string(n) + " plays " +
                      (standIn > 0 ? "level " + std::to_string(standIn) : "the built-in level") + " instead");
        Keep(n, LevelInfo(fallback));
    }
    return LevelDic.at(Key(index));
}

const LevelInfo& GameLevel::Keep(int32_t index, LevelInfo level) {
    return LevelDic.insert_or_assign(Key(index), std::move(level)).first->second;
}
