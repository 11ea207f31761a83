#pragma once
// One normal level's enemy side, as its definition file "Levels/level_N" holds it: how many enemy
// stickmen it releases, how many spawn stands it uses, how often a stand releases, and per stand
// the ordered releases. GameLevel loads and checks these; the enemy spawner plays them.
//
// File keys are the member names, in this order:
//     {"EnemyCount": 7, "GroupCount": 2, "MaxSpaceTime": 8,
//      "EnemyGroups": [{"GroupId": 0, "StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5",
//                                                          "Count": 2}, ...]}, ...]}
// An absent number stays 0 and an absent list stays empty.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class JsonNode;
}

// One release of a stand: Count stickmen of one size class, in one small formation.
struct GroupUnit {
    std::string StickmanPrefabType;  // a size-class text, "Stickman_x1" ... "Stickman_x5"
    int32_t Count = 0;
};

// One stand's releases, in the order they happen.
struct EnemyGroup {
    int32_t GroupId = 0;  // the index the authoring tool wrote; not used when playing
    std::vector<GroupUnit> StickmanGroups;
};

struct LevelInfo {
    int32_t EnemyCount = 0;               // stickmen the level releases: the sum of every Count
    int32_t GroupCount = 0;               // stands used: the number of EnemyGroups
    float MaxSpaceTime = 0;               // seconds between two releases of one stand
    std::vector<EnemyGroup> EnemyGroups;  // entry i is released from stand i
};

void MapJson(eng::JsonNode& json, GroupUnit& unit);
void MapJson(eng::JsonNode& json, EnemyGroup& group);
void MapJson(eng::JsonNode& json, LevelInfo& level);
