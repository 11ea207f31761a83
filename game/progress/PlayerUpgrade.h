#pragma once
// The upgrade table, the text resource "Upgrade/PlayerUpgrade": for each of the three upgrades one
// row per level, level 1 first (the row of level L is element L − 1). CurrentLevel and MaxLevel
// are there for the table's authors; the game reads the value and UpdateCost, the coins that buy
// the next level (the level-15 row's price is still shown, though nothing is sold beyond 15).

#include <cstdint>
#include <vector>

namespace eng {
class JsonNode;
}

struct PlayerBirthCountUpgrade {
    int32_t CurrentLevel = 0;
    int32_t MaxLevel = 0;
    int32_t TotalCount = 0;  // player stickmen per timed spawn
    int32_t UpdateCost = 0;
};

struct PlayerBirthTimeUpgrade {
    int32_t CurrentLevel = 0;
    int32_t MaxLevel = 0;
    float SpaceTime = 0;  // seconds between timed spawns
    int32_t UpdateCost = 0;
};

struct PlayerDiceTimeUpgrade {
    int32_t CurrentLevel = 0;
    int32_t MaxLevel = 0;
    float SpaceTime = 0;  // seconds between new dice
    int32_t UpdateCost = 0;
};

struct PlayerUpgrade {
    std::vector<PlayerBirthCountUpgrade> BirthCountUpgrade;
    std::vector<PlayerBirthTimeUpgrade> BirthTimeUpgrade;
    std::vector<PlayerDiceTimeUpgrade> DiceTimeUpgrade;
};

void MapJson(eng::JsonNode& json, PlayerBirthCountUpgrade& row);
void MapJson(eng::JsonNode& json, PlayerBirthTimeUpgrade& row);
void MapJson(eng::JsonNode& json, PlayerDiceTimeUpgrade& row);
void MapJson(eng::JsonNode& json, PlayerUpgrade& table);
