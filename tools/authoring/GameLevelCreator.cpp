/*
 * Turns an author's size counts into a level definition. init() validates the settings, creates
 * empty groups, has Add_1_5() fill them with Add_Big() supplying the big units, then reverses each
 * list and logs the JSON. The count fields are both the request and the remaining supply, so
 * dealing lowers them and EnemyCount comes from their sum before and after. A second init() on the
 * same object therefore deals only what the first left over.
 */
#include "tools/authoring/GameLevelCreator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/DevLog.h"
#include "engine/core/Random.h"
#include "game/ai/GameLevel.h"

namespace {

constexpr std::string_view kTag = "authoring";

// Default stream formatting gives "6.5" where std::to_string would give "6.500000".
std::string Seconds(float s) {
    std::ostringstream text;
    text << s;
    return text.str();
}

}  // namespace

// A 32-bit sum is enough once SettingsProblems() has passed the counts: none is negative and
// together they stay within MaxStickmen.
int32_t GameLevelCreator::SevenCounts() const {
    return Stickman_x1_5 + Stickman_x2 + Stickman_x2_5 + Stickman_x3 + Stickman_x3_5 + Stickman_x4 +
           Stickman_x4_5;
}

std::vector<std::string> GameLevelCreator::SettingsProblems() const {
    std::vector<std::string> problems;
    auto problem = [&](std::string_view field, int32_t value, std::string_view why) {
        problems.push_back(std::string(field) + " " + std::to_string(value) + " " + std::string(why));
    };
    const std::pair<std::string_view, int32_t> counts[] = {
        {"Stickman_x1_5", Stickman_x1_5}, {"Stickman_x2", Stickman_x2},     {"Stickman_x2_5", Stickman_x2_5},
        {"Stickman_x3", Stickman_x3},     {"Stickman_x3_5", Stickman_x3_5}, {"Stickman_x4", Stickman_x4},
        {"Stickman_x4_5", Stickman_x4_5}};
    // Summed in 64 bits because the seven counts are still unchecked here and could overflow 32.
    int64_t total = 0;
    for (const auto& [field, value] : counts) {
        if (value < 0) problem(field, value, "is negative");
        total += value;
    }
    if (total > MaxStickmen)
        problems.push_back("the seven counts add up to " + std::to_string(total) + ", more than " +
                           std::to_string(MaxStickmen));
    if (GroupCount < 1) problem("GroupCount", GroupCount, "is below 1: there is no group to deal into");
    if (GroupCount > StandCount)
        problem("GroupCount", GroupCount,
                "is more than the " + std::to_string(StandCount) +
                    " enemy stands: the groups past the last stand are never released and the level "
                    "cannot be won");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(MaxSpaceTime > 0)) problems.push_back("MaxSpaceTime " + Seconds(MaxSpaceTime) + " is not above 0");
    if (Each_1_5_MaxCount < 1)
        problem("Each_1_5_MaxCount", Each_1_5_MaxCount, "is below 1: dealing would never end");
    if (Each_1_5_MaxCount > GameLevel::MaxUnitCount)
        problem("Each_1_5_MaxCount", Each_1_5_MaxCount,
                "is more than the " + std::to_string(GameLevel::MaxUnitCount) +
                    " stickmen the game releases at once");
    if (Each_1_5_MinCount < 0) problem("Each_1_5_MinCount", Each_1_5_MinCount, "is negative");
    if (Each_1_5_MinCount > Each_1_5_MaxCount)
        problem("Each_1_5_MinCount", Each_1_5_MinCount,
                "is above Each_1_5_MaxCount " + std::to_string(Each_1_5_MaxCount));
    return problems;
}

bool GameLevelCreator::init() {
    // Dropped before the check, so a refused run leaves no definition from an earlier one for
    // ToJson() to return.
    LevelInfo.reset();
    const std::vector<std::string> problems = SettingsProblems();
    if (!problems.empty()) {
        for (const std::string& p : problems) eng::DevLog::Error(kTag, "refused: " + p);
        return false;
    }
    LevelInfo = std::make_unique<::LevelInfo>();
    LevelInfo->GroupCount = GroupCount;
    // Holds the full request for now; dealing is about to lower the counts, so it must be taken
    // before Add_1_5().
    LevelInfo->EnemyCount = SevenCounts();
    LevelInfo->MaxSpaceTime = MaxSpaceTime;
    for (int32_t i = 0; i < GroupCount; ++i) LevelInfo->EnemyGroups.push_back(EnemyGroup{.GroupId = i});
    Add_1_5();
    // Each pass deals a big unit and then a small one, so a list dealt as x4, 3 small, x2, 1 small
    // becomes 1 small, x2, 3 small, x4.
    for (EnemyGroup& group : LevelInfo->EnemyGroups)
        std::reverse(group.StickmanGroups.begin(), group.StickmanGroups.end());
    // SevenCounts() now gives what was not placed. With the default 285 requested and 7 left over,
    // EnemyCount ends at 278, the sum of the units' Count values.
    LevelInfo->EnemyCount -= SevenCounts();
    eng::DevLog::Info(kTag, ToJson());
    return true;
}

void GameLevelCreator::Add_1_5() {
    // With no group there is nowhere to deal, and the definition stays without groups.
    if (LevelInfo->EnemyGroups.empty()) return;
    // Only the return inside ends this loop. It is reached because Each_1_5_MaxCount is at least
    // 1, so even with a minimum of 0 some draws lower the count.
    for (;;) {
        for (size_t i = 0; i < LevelInfo->EnemyGroups.size(); ++i) {
            EnemyGroup& group = LevelInfo->EnemyGroups[i];
            Add_Big(group.StickmanGroups);
            // The upper bound of Range is exclusive, hence the + 1: settings 1 and 4 draw from 1,
            // 2, 3 and 4.
            int32_t b = random_.Range(Each_1_5_MinCount, Each_1_5_MaxCount + 1);
            // Capping at the supply makes the count land on exactly 0, which the return below
            // tests: a draw of 4 with 3 left deals 3.
            b = std::min(b, Stickman_x1_5);
            Stickman_x1_5 -= b;
            group.GroupId = static_cast<int32_t>(i);
            group.StickmanGroups.push_back(GroupUnit{.StickmanPrefabType = "Stickman_x1.5", .Count = b});
            // Stops in the middle of a pass, so later groups can hold one pass fewer than earlier
            // ones. With no size-1.5 stickmen to begin with, group 0 gets at most one big unit and
            // a unit of Count 0, and dealing ends.
            if (Stickman_x1_5 == 0) return;
        }
    }
}

void GameLevelCreator::Add_Big(std::vector<GroupUnit>& stickmanGroup) {
    if (Stickman_x2 + Stickman_x2_5 + Stickman_x3 + Stickman_x3_5 + Stickman_x4 + Stickman_x4_5 <= 0) return;
    // Sizes 3, 2.5 and 2 may come two at a time when their flag allows and two are left.
    auto pair = [&](int32_t& left, bool allowed) {
        // Draws 1 or 2 before looking at the flag or the supply. The draw is used up even when the
        // answer must be 1, so moving it behind those tests would change every later number of the
        // same seed.
        const int32_t d = random_.Range(1, 3);
        return d == 2 && left >= d && allowed ? d : 1;
    };
    GroupUnit unit;
    // Points at the count field the chosen unit comes from, so one subtraction at the end serves
    // all sizes.
    int32_t* left = nullptr;
    // Tested from biggest to smallest, so a size is dealt only once all larger ones are used up.
    // Sizes 4.5, 4 and 3.5 come singly and take no random draw.
    if (Stickman_x4_5 > 0) {
        unit = {"Stickman_x4.5", 1};
        left = &Stickman_x4_5;
    } else if (Stickman_x4 > 0) {
        unit = {"Stickman_x4", 1};
        left = &Stickman_x4;
    } else if (Stickman_x3_5 > 0) {
        unit = {"Stickman_x3.5", 1};
        left = &Stickman_x3_5;
    } else if (Stickman_x3 > 0) {
        unit = {"Stickman_x3", pair(Stickman_x3, BigEnableMul_3)};
        left = &Stickman_x3;
    } else if (Stickman_x2_5 > 0) {
        unit = {"Stickman_x2.5", pair(Stickman_x2_5, BigEnableMul_2_5)};
        left = &Stickman_x2_5;
    } else if (Stickman_x2 > 0) {
        unit = {"Stickman_x2", pair(Stickman_x2, BigEnableMul_2)};
        left = &Stickman_x2;
    } else {
        return;
    }
    *left -= unit.Count;
    stickmanGroup.push_back(std::move(unit));
}

std::string GameLevelCreator::ToJson(int indent) const {
    if (!LevelInfo) return {};
    // Made an array explicitly, since a default-constructed value would print as null when there
    // are no groups. The ordered type keeps keys in the order they are inserted.
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const EnemyGroup& group : LevelInfo->EnemyGroups) {
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (const GroupUnit& u : group.StickmanGroups)
            units.push_back({{"StickmanPrefabType", u.StickmanPrefabType}, {"Count", u.Count}});
        groups.push_back({{"GroupId", group.GroupId}, {"StickmanGroups", std::move(units)}});
    }
    // The interval as an author would type it (6.5, not 6.5000000001).
    const double space = std::round(static_cast<double>(LevelInfo->MaxSpaceTime) * 1000.0) / 1000.0;
    nlohmann::ordered_json level = {{"EnemyCount", LevelInfo->EnemyCount},
                                    {"GroupCount", LevelInfo->GroupCount},
                                    {"MaxSpaceTime", space},
                                    {"EnemyGroups", std::move(groups)}};
    return level.dump(indent);
}
