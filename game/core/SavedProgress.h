#pragma once
// The saved game's progress in one line, as the apps print it ("level 3, coins 220, next kind 0,
// upgrades 2/1/1": spawn count, spawn interval, dice interval),
// read from the current settings store; " (not saved: kept in memory only)" follows while the
// store holds progress it could not write.

#include <string>

namespace SavedProgress {

std::string Line();

}  // namespace SavedProgress
