/*
 * Turns typed getters and setters into reads and writes of the settings store, one key each. No
 * value is cached here: a getter asks the store every time and brings its own default for a key
 * not yet saved, so a new player starts at level 1 with 0 coins. A setter writes its key at once,
 * while a Batch gathers several values that Save hands to the store in one call. CoinSum is plain
 * arithmetic and touches no store.
 */
#include "game/core/PlayerPrefsManager.h"

#include <limits>

#include "engine/io/Settings.h"
#include "game/core/GameReset.h"
#include "game/core/PrefsKeys.h"

std::unique_ptr<PlayerPrefsManager> PlayerPrefsManager::PrefsManager;

PlayerPrefsManager& PlayerPrefsManager::Instance() {
    if (!PrefsManager) {
        PrefsManager.reset(new PlayerPrefsManager());
        // The key is the address of the static pointer, which outlives the object, so making the
        // object again after a reset adds no second entry. The reset frees the object: a reference
        // from Instance() must not be kept across it.
        GameReset::Register(&PrefsManager, [] { PrefsManager.reset(); });
    }
    return *PrefsManager;
}

namespace {

int32_t Read(std::string_view key, int32_t def) {
    return eng::Settings::Current().GetInt(key, def);
}
// A write the store could not keep yet is reported by it and held in memory until it can.
bool Write(std::string_view key, int32_t value) {
    return eng::Settings::Current().SetInt(key, value);
}

}  // namespace

// clang-format off
int32_t PlayerPrefsManager::CurrentLevel() const { return Read(PrefsKeys::CurrentLevel, 1); }
bool PlayerPrefsManager::CurrentLevel(int32_t value) { return Write(PrefsKeys::CurrentLevel, value); }
int32_t PlayerPrefsManager::PlayerCoin() const { return Read(PrefsKeys::PlayerCoin, 0); }
bool PlayerPrefsManager::PlayerCoin(int32_t value) { return Write(PrefsKeys::PlayerCoin, value); }
int32_t PlayerPrefsManager::BirthCountLevel() const { return Read(PrefsKeys::BirthCountLevel, 1); }
bool PlayerPrefsManager::BirthCountLevel(int32_t value) { return Write(PrefsKeys::BirthCountLevel, value); }
int32_t PlayerPrefsManager::BirthTimeLevel() const { return Read(PrefsKeys::BirthTimeLevel, 1); }
bool PlayerPrefsManager::BirthTimeLevel(int32_t value) { return Write(PrefsKeys::BirthTimeLevel, value); }
int32_t PlayerPrefsManager::DiceTimeLevel() const { return Read(PrefsKeys::DiceTimeLevel, 1); }
bool PlayerPrefsManager::DiceTimeLevel(int32_t value) { return Write(PrefsKeys::DiceTimeLevel, value); }
int32_t PlayerPrefsManager::Vibrate() const { return Read(PrefsKeys::Vibrate, 1); }
bool PlayerPrefsManager::Vibrate(int32_t value) { return Write(PrefsKeys::Vibrate, value); }
int32_t PlayerPrefsManager::AdsFree() const { return Read(PrefsKeys::AdsFree, 0); }
bool PlayerPrefsManager::AdsFree(int32_t value) { return Write(PrefsKeys::AdsFree, value); }
// The two sides start with different dice types: 1 here, 0 for PlayerDiceType.
int32_t PlayerPrefsManager::EnemyDiceType() const { return Read(PrefsKeys::EnemyDiceType, 1); }
bool PlayerPrefsManager::EnemyDiceType(int32_t value) { return Write(PrefsKeys::EnemyDiceType, value); }
int32_t PlayerPrefsManager::PlayerDiceType() const { return Read(PrefsKeys::PlayerDiceType, 0); }
bool PlayerPrefsManager::PlayerDiceType(int32_t value) { return Write(PrefsKeys::PlayerDiceType, value); }
int32_t PlayerPrefsManager::Sound() const { return Read(PrefsKeys::Sound, 1); }
bool PlayerPrefsManager::Sound(int32_t value) { return Write(PrefsKeys::Sound, value); }
int32_t PlayerPrefsManager::LoginTimes() const { return Read(PrefsKeys::LoginTimes, 0); }
bool PlayerPrefsManager::LoginTimes(int32_t value) { return Write(PrefsKeys::LoginTimes, value); }
// clang-format on

std::string PlayerPrefsManager::LastLoginDay() const {
    // Month and day zero match no real date, so the default cannot be mistaken for a day on which
    // the player logged in.
    return eng::Settings::Current().GetString(PrefsKeys::LastLoginDay, "0-0-0");
}
bool PlayerPrefsManager::LastLoginDay(std::string_view value) {
    return eng::Settings::Current().SetString(PrefsKeys::LastLoginDay, value);
}

// clang-format off
PlayerPrefsManager::Batch& PlayerPrefsManager::Batch::CurrentLevel(int32_t v) { return Int(PrefsKeys::CurrentLevel, v); }
PlayerPrefsManager::Batch& PlayerPrefsManager::Batch::PlayerCoin(int32_t v) { return Int(PrefsKeys::PlayerCoin, v); }
PlayerPrefsManager::Batch& PlayerPrefsManager::Batch::BirthCountLevel(int32_t v) { return Int(PrefsKeys::BirthCountLevel, v); }
PlayerPrefsManager::Batch& PlayerPrefsManager::Batch::BirthTimeLevel(int32_t v) { return Int(PrefsKeys::BirthTimeLevel, v); }
PlayerPrefsManager::Batch& PlayerPrefsManager::Batch::DiceTimeLevel(int32_t v) { return Int(PrefsKeys::DiceTimeLevel, v); }
// clang-format on

PlayerPrefsManager::Batch& PlayerPrefsManager::Batch::Int(std::string_view key, int32_t value) {
    // Only the batch changes here; the getters keep returning the stored values until Save.
    // Returning the batch allows chains such as CurrentLevel(2).PlayerCoin(50).
    values_.SetInt(key, value);
    return *this;
}

bool PlayerPrefsManager::Save(const Batch& batch) {
    return eng::Settings::Current().WriteBatch(batch.Values());
}

int32_t PlayerPrefsManager::CoinSum(int32_t coins, int32_t change) {
    // Widened before adding, since overflow of a signed 32-bit sum is undefined. With 2147483647
    // coins and a change of 1 the sum is 2147483648, which the next line cuts back to 2147483647.
    // Only the type's limits are enforced: 10 coins and a change of -30 give -20, so this does not
    // tell whether a price is covered.
    const int64_t sum = static_cast<int64_t>(coins) + change;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
