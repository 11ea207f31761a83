#pragma once
// What the level generator dealt, for the author to read: a table with a row per group (its
// releases, its stickmen of each size the generator deals, their total and their blood) and a
// total row, and a warning for the stickmen it could not place.

#include <string>

class GameLevelCreator;
struct LevelInfo;

// The table of `level`, one line per row, each ending in a line feed.
std::string DealTable(const LevelInfo& level);

// "not placed: 7 of size 3.5, 2 of size 2 ..." for what `creator` has left after init(); empty when
// everything was placed.
std::string NotPlaced(const GameLevelCreator& creator);
