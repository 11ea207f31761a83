#pragma once
// The game's typed front for its saved settings. It holds no values: every read goes to the current
// settings store with the key's default (what a fresh install reads), and every write stores at
// once; a setter returns false when the value is held in memory but not saved yet (the store says
// so and retries). Hand-edited values are read by the store's rules (clamped to the 32-bit range,
// numeric text as its number). Each property is a pair named after it:
//     int32_t coins = PlayerPrefsManager::Instance().PlayerCoin();
//     PlayerPrefsManager::Instance().PlayerCoin(coins + 150);
// Properties that change together (a level result, a purchase) are saved in one batch, all or
// nothing, so a kill between them cannot pay a reward twice or skip a level:
//     PlayerPrefsManager::Batch result;
//     result.PlayerCoin(PlayerPrefsManager::CoinSum(coins, 150)).CurrentLevel(level + 1);
//     PlayerPrefsManager::Instance().Save(result);

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/SettingsBatch.h"

class PlayerPrefsManager {
public:
    // The one instance, made on the first call; the process reset drops it.
    static PlayerPrefsManager& Instance();

    // Values to save together, named like the properties; Int() takes one of the keys other
    // classes own ("CurrentGameType").
    class Batch {
    public:
        Batch& CurrentLevel(int32_t value);
        Batch& PlayerCoin(int32_t value);
        Batch& BirthCountLevel(int32_t value);
        Batch& BirthTimeLevel(int32_t value);
        Batch& DiceTimeLevel(int32_t value);
        Batch& Int(std::string_view key, int32_t value);
        const eng::SettingsBatch& Values() const { return values_; }

    private:
        eng::SettingsBatch values_;
    };
    // Saves the whole batch in one transaction; false (and a dev-log line from the store) when it
    // could not be kept on disk yet: the store then holds it in memory, reads return it, and it
    // reaches the disk whole at a later write or retry.
    bool Save(const Batch& batch);

    // A coin balance plus a change, held at the ends of the 32-bit range instead of wrapping round:
    // a huge balance stays huge, and a purchase never takes it below the lowest value.
    static int32_t CoinSum(int32_t coins, int32_t change);

    int32_t CurrentLevel() const;  // next normal level, 1 on a fresh install
    bool CurrentLevel(int32_t value);
    int32_t PlayerCoin() const;  // coin balance, 0
    bool PlayerCoin(int32_t value);
    int32_t BirthCountLevel() const;  // spawn-count upgrade level, 1
    bool BirthCountLevel(int32_t value);
    int32_t BirthTimeLevel() const;  // spawn-interval upgrade level, 1
    bool BirthTimeLevel(int32_t value);
    int32_t DiceTimeLevel() const;  // dice-interval upgrade level, 1
    bool DiceTimeLevel(int32_t value);
    int32_t Vibrate() const;  // 1 = haptic pulses on, 0 = off; 1
    bool Vibrate(int32_t value);
    int32_t AdsFree() const;  // non-zero suppresses interstitials and the banner; 0
    bool AdsFree(int32_t value);
    int32_t EnemyDiceType() const;  // DiceType of the enemy's dice, 1 (DiceBasePlant)
    bool EnemyDiceType(int32_t value);
    int32_t PlayerDiceType() const;  // the player's DiceType, 0 (DiceBaseAnimal)
    bool PlayerDiceType(int32_t value);
    int32_t Sound() const;  // sound switch, 1
    bool Sound(int32_t value);
    int32_t LoginTimes() const;  // login counter, 0
    bool LoginTimes(int32_t value);
    std::string LastLoginDay() const;  // day of the last login, "0-0-0"
    bool LastLoginDay(std::string_view value);

private:
    PlayerPrefsManager() = default;

    static std::unique_ptr<PlayerPrefsManager> PrefsManager;
};
