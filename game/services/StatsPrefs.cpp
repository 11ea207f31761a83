/*
 * Passes the highest entered level straight through to the shared prefs, caching nothing.
 */
#include "game/services/StatsPrefs.h"

#include "game/services/GameServices.h"

int32_t StatsPrefs::EnterMaxLevel() const {
    return GameServices::Prefs().EnterMaxLevel();
}
void StatsPrefs::EnterMaxLevel(int32_t value) {
    GameServices::Prefs().EnterMaxLevel(value);
}
