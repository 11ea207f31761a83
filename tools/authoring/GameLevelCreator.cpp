#include "tools/authoring/GameLevelCreator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/DevLog.h"
#include "engine/core/Random.h"

namespace {

constexpr std::string_view kTag = "authoring";

}  // namespace

int32_t GameLevelCreator::SevenCounts() const {
    return Stickman_x1_5 + Stickman_x2 + Stickman_x2_5 + Stickman_x3 + Stickman_x3_5 + Stickman_x4 +
           Stickman_x4_5;
}

void GameLevelCreator::init() {
    // Settings that would never finish dealing, or deal negative stickmen, are put right first.
    for (int32_t* count : {&Stickman_x1_5, &Stickman_x2, &Stickman_x2_5, &Stickman_x3, &Stickman_x3_5,
                           &Stickman_x4, &Stickman_x4_5})
        if (*count < 0) {
            eng::DevLog::Warn(kTag, "a stickman count of " + std::to_string(*count) + " is taken as 0");
            *count = 0;
        }
    if (Each_1_5_MaxCount < 1) {
        eng::DevLog::Warn(kTag, "Each_1_5_MaxCount " + std::to_string(Each_1_5_MaxCount) +
                                    " would deal nothing for ever; using 1");
        Each_1_5_MaxCount = 1;
    }
    if (Each_1_5_MinCount < 0 || Each_1_5_MinCount > Each_1_5_MaxCount) {
        const int32_t fixed = std::clamp(Each_1_5_MinCount, 0, Each_1_5_MaxCount);
        eng::DevLog::Warn(kTag, "Each_1_5_MinCount " + std::to_string(Each_1_5_MinCount) +
                                    " is outside 0 to " + std::to_string(Each_1_5_MaxCount) + "; using " +
                                    std::to_string(fixed));
        Each_1_5_MinCount = fixed;
    }

    LevelInfo = std::make_unique<::LevelInfo>();
    LevelInfo->GroupCount = GroupCount;
    LevelInfo->EnemyCount = SevenCounts();
    LevelInfo->MaxSpaceTime = MaxSpaceTime;
    for (int32_t i = 0; i < GroupCount; ++i) LevelInfo->EnemyGroups.push_back(EnemyGroup{.GroupId = i});
    Add_1_5();
    for (EnemyGroup& group : LevelInfo->EnemyGroups)
        std::reverse(group.StickmanGroups.begin(), group.StickmanGroups.end());
    LevelInfo->EnemyCount -= SevenCounts();
    eng::DevLog::Info(kTag, ToJson());
}

void GameLevelCreator::Add_1_5() {
    // With no group there is nowhere to deal, and the definition stays without groups.
    if (LevelInfo->EnemyGroups.empty()) return;
    for (;;) {
        for (size_t i = 0; i < LevelInfo->EnemyGroups.size(); ++i) {
            EnemyGroup& group = LevelInfo->EnemyGroups[i];
            Add_Big(group.StickmanGroups);
            int32_t b = random_.Range(Each_1_5_MinCount, Each_1_5_MaxCount + 1);
            b = std::min(b, Stickman_x1_5);
            Stickman_x1_5 -= b;
            group.GroupId = static_cast<int32_t>(i);
            group.StickmanGroups.push_back(GroupUnit{.StickmanPrefabType = "Stickman_x1.5", .Count = b});
            if (Stickman_x1_5 == 0) return;
        }
    }
}

void GameLevelCreator::Add_Big(std::vector<GroupUnit>& stickmanGroup) {
    if (Stickman_x2 + Stickman_x2_5 + Stickman_x3 + Stickman_x3_5 + Stickman_x4 + Stickman_x4_5 <= 0) return;
    // Sizes 3, 2.5 and 2 may come two at a time when their flag allows and two are left.
    auto pair = [&](int32_t& left, bool allowed) {
        const int32_t d = random_.Range(1, 3);
        return d == 2 && left >= d && allowed ? d : 1;
    };
    GroupUnit unit;
    int32_t* left = nullptr;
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
