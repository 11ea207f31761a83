/*
 * Ties the members of the level records to their JSON keys, with one overload for each record from
 * unit to level.
 */
#include "game/ai/LevelInfo.h"

#include "engine/io/JsonReader.h"

void MapJson(eng::JsonNode& json, GroupUnit& unit) {
    json.Field("StickmanPrefabType", unit.StickmanPrefabType).Field("Count", unit.Count);
}

void MapJson(eng::JsonNode& json, EnemyGroup& group) {
    json.Field("GroupId", group.GroupId).Field("StickmanGroups", group.StickmanGroups);
}

void MapJson(eng::JsonNode& json, LevelInfo& level) {
    // GameLevel's Check replaces both counts when they differ from what EnemyGroups holds.
    json.Field("EnemyCount", level.EnemyCount)
        .Field("GroupCount", level.GroupCount)
        .Field("MaxSpaceTime", level.MaxSpaceTime)
        .Field("EnemyGroups", level.EnemyGroups);
}
