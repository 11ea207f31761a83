/*
 * Builds the progress line by reading each value afresh from the current settings store, so it
 * holds no state of its own and changes nothing.
 */
#include "game/core/SavedProgress.h"

#include "engine/io/Settings.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"

namespace SavedProgress {

std::string Line() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Read straight from the store, because PlayerPrefsManager has no property for this key.
    const int32_t kind =
        eng::Settings::Current().GetInt(PrefsKeys::CurrentGameType, PrefsKeys::CurrentGameTypeDefault);
    return "level " + std::to_string(prefs.CurrentLevel()) + ", coins " + std::to_string(prefs.PlayerCoin()) +
           ", next kind " + std::to_string(kind) + ", upgrades " + std::to_string(prefs.BirthCountLevel()) + "/" +
           std::to_string(prefs.BirthTimeLevel()) + "/" + std::to_string(prefs.DiceTimeLevel()) +
           (eng::Settings::Current().HasUnsavedProgress() ? " (not saved: kept in memory only)" : "");
}

}  // namespace SavedProgress
