/*
 * Ties the JSON keys of the upgrade table to its fields: the table overload names the three lists,
 * and each row type has an overload for its own columns.
 */
#include "game/progress/PlayerUpgrade.h"

#include "engine/io/JsonReader.h"

void MapJson(eng::JsonNode& json, PlayerBirthCountUpgrade& row) {
    json.Field("CurrentLevel", row.CurrentLevel)
        .Field("MaxLevel", row.MaxLevel)
        .Field("TotalCount", row.TotalCount)
        .Field("UpdateCost", row.UpdateCost);
}

void MapJson(eng::JsonNode& json, PlayerBirthTimeUpgrade& row) {
    json.Field("CurrentLevel", row.CurrentLevel)
        .Field("MaxLevel", row.MaxLevel)
        .Field("SpaceTime", row.SpaceTime)
        .Field("UpdateCost", row.UpdateCost);
}

void MapJson(eng::JsonNode& json, PlayerDiceTimeUpgrade& row) {
    json.Field("CurrentLevel", row.CurrentLevel)
        .Field("MaxLevel", row.MaxLevel)
        .Field("SpaceTime", row.SpaceTime)
        .Field("UpdateCost", row.UpdateCost);
}

// GameUpgrade matches these list names in the reader's error paths, so a key renamed here has to
// be renamed there too.
void MapJson(eng::JsonNode& json, PlayerUpgrade& table) {
    json.Field("BirthCountUpgrade", table.BirthCountUpgrade)
        .Field("BirthTimeUpgrade", table.BirthTimeUpgrade)
        .Field("DiceTimeUpgrade", table.DiceTimeUpgrade);
}
