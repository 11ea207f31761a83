/*
 * Turns a level into a plain text table of stickmen and blood per group, and names the stickmen a
 * generator could not place. Each unit of a group is added to that group's row, the rows are
 * summed into one total, and only then is text written, because the total decides whether an extra
 * column is needed. Both functions go by the order of kSizes, which ties table columns, row
 * counters and the generator's fields together by index.
 */
#include "tools/authoring/DealTable.h"

#include <array>
#include <iomanip>
#include <sstream>
#include <string_view>
#include <utility>

#include "game/ai/LevelInfo.h"
#include "game/stickman/StickmanHelper.h"
#include "tools/authoring/GameLevelCreator.h"

namespace {

// The sizes the generator deals, smallest first, with their column titles.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kSizes = {{{"Stickman_x1.5", "x1.5"},
                                                                                  {"Stickman_x2", "x2"},
                                                                                  {"Stickman_x2.5", "x2.5"},
                                                                                  {"Stickman_x3", "x3"},
                                                                                  {"Stickman_x3.5", "x3.5"},
                                                                                  {"Stickman_x4", "x4"},
                                                                                  {"Stickman_x4.5", "x4.5"}}};

// Counters for one group, or for the whole level. total is the sum of stickmen and other, and both
// Add overloads keep it so.
struct Row {
    int64_t releases = 0;
    std::array<int64_t, kSizes.size()> stickmen{};
    int64_t other = 0;  // stickmen of a size the generator does not deal (a hand-made level)
    int64_t total = 0;
    int64_t blood = 0;

    // One unit is one release, however many stickmen it holds: a unit of Count 5 adds 1 to
    // releases and 5 to its size.
    void Add(const GroupUnit& unit) {
        ++releases;
        // The search ends at kSizes.size() when no size matches, and the count then goes to other
        // instead of past the end of the array.
        size_t i = 0;
        while (i < kSizes.size() && kSizes[i].first != unit.StickmanPrefabType) ++i;
        (i < kSizes.size() ? stickmen[i] : other) += unit.Count;
        total += unit.Count;
        // Widened before multiplying, so the product is worked out in 64 bits.
        blood += static_cast<int64_t>(unit.Count) *
                 StickmanHelper::Instance().GetStickmanBlood(unit.StickmanPrefabType);
    }
    void Add(const Row& row) {
        releases += row.releases;
        for (size_t i = 0; i < kSizes.size(); ++i) stickmen[i] += row.stickmen[i];
        other += row.other;
        total += row.total;
        blood += row.blood;
    }
};

// The widths must match those of the header in DealTable, and others must be the same for both, or
// the columns no longer line up. A width is a minimum: a longer number is printed whole and pushes
// the rest to the right.
void Line(std::ostringstream& text, std::string_view name, const Row& row, bool others) {
    text << std::left << std::setw(6) << name << std::right << std::setw(9) << row.releases;
    for (size_t i = 0; i < kSizes.size(); ++i) text << std::setw(6) << row.stickmen[i];
    if (others) text << std::setw(7) << row.other;
    text << std::setw(10) << row.total << std::setw(7) << row.blood << "\n";
}

}  // namespace

// Rows follow the order of the groups in the level and are labelled with their GroupId, so
// repeated ids give separate rows. A level without groups gives the header and a row of zeros.
std::string DealTable(const LevelInfo& level) {
    std::vector<Row> rows(level.EnemyGroups.size());
    Row all;
    for (size_t g = 0; g < rows.size(); ++g) {
        for (const GroupUnit& unit : level.EnemyGroups[g].StickmanGroups) rows[g].Add(unit);
        // Added once the group's row is complete, since the row is copied into the total as it
        // stands.
        all.Add(rows[g]);
    }
    // Shown only when some group has such stickmen, and then in each row, with 0 where a group has
    // none.
    const bool others = all.other > 0;
    std::ostringstream text;
    text << std::left << std::setw(6) << "group" << std::right << std::setw(9) << "releases";
    for (const auto& [name, title] : kSizes) text << std::setw(6) << title;
    if (others) text << std::setw(7) << "other";
    text << std::setw(10) << "stickmen" << std::setw(7) << "blood"
         << "\n";
    for (size_t g = 0; g < rows.size(); ++g)
        Line(text, std::to_string(level.EnemyGroups[g].GroupId), rows[g], others);
    Line(text, "all", all, others);
    return text.str();
}

// Reads the creator's counts as what is still left, so it is meant to be called after dealing.
// Before that, it would list the full supply as not placed.
std::string NotPlaced(const GameLevelCreator& c) {
    // Must list the fields in the order of kSizes, because the index picks the title. A size added
    // there but not here would still compile and count as 0.
    const std::array<int32_t, kSizes.size()> left = {c.Stickman_x1_5, c.Stickman_x2,   c.Stickman_x2_5,
                                                     c.Stickman_x3,   c.Stickman_x3_5, c.Stickman_x4,
                                                     c.Stickman_x4_5};
    std::string text;
    // Largest first: the order they are dealt in, so the first named is the first that missed out.
    for (size_t i = kSizes.size(); i-- > 0;) {
        if (left[i] <= 0) continue;
        // Drops the leading x of the title: 2 left of x4.5 and 5 left of x2 read "2 of size 4.5, 5
        // of size 2".
        text += (text.empty() ? "" : ", ") + std::to_string(left[i]) + " of size " +
                std::string(kSizes[i].second.substr(1));
    }
    // An empty string means that everything was placed, so a caller can test for it before
    // printing.
    if (text.empty()) return text;
    return "not placed: " + text +
           " (the size-1.5 stickmen ran out first: each pass deals one big unit per group; more size-1.5 "
           "stickmen or a smaller Each_1_5_MaxCount make more passes)";
}
