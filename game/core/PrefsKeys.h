#pragma once
// Every key of the saved settings, with the default a read passes for it. PlayerPrefsManager is the
// typed front for most of them; the last group is read and written directly by the classes named.

#include <cstdint>
#include <string_view>

namespace PrefsKeys {

// Behind PlayerPrefsManager.
inline constexpr std::string_view CurrentLevel = "CurrentLevel";        // next normal level; 1
inline constexpr std::string_view PlayerCoin = "PlayerCoin";            // coin balance; 0
inline constexpr std::string_view BirthCountLevel = "BirthCountLevel";  // spawn-count upgrade; 1
inline constexpr std::string_view BirthTimeLevel = "BirthTimeLevel";    // spawn-interval upgrade; 1
inline constexpr std::string_view DiceTimeLevel = "DiceTimeLevel";      // dice-interval upgrade; 1
inline constexpr std::string_view Vibrate = "Vibrate";                  // 1 = haptic pulses on; 1
inline constexpr std::string_view AdsFree = "AdsFree";                  // non-zero: no ads shown; 0
inline constexpr std::string_view EnemyDiceType = "EnemyDiceType";      // DiceType of the enemy's dice; 1
inline constexpr std::string_view PlayerDiceType = "PlayerDiceType";    // the player's DiceType; 0
inline constexpr std::string_view Sound = "Sound";                      // sound switch; 1
inline constexpr std::string_view LoginTimes = "LoginTimes";            // login counter; 0
inline constexpr std::string_view LastLoginDay = "LastLoginDay";        // day of the last login; "0-0-0"

// Used directly by their owners.
// GameType of the next level to start; PlayManager reads it on every access.
inline constexpr std::string_view CurrentGameType = "CurrentGameType";
inline constexpr int32_t CurrentGameTypeDefault = 0;
// 1 once the first-start analytics event has been sent.
inline constexpr std::string_view FirstStartRecord = "FirstStartRecord";
inline constexpr int32_t FirstStartRecordDefault = 0;
// Highest normal level entered so far, for the first-entry analytics event.
inline constexpr std::string_view EnterMaxLevel = "EnterMaxLevel";
inline constexpr int32_t EnterMaxLevelDefault = 0;
// Written as 1 when the upgrade guide is shown; nothing reads it, so it has no default.
inline constexpr std::string_view UpgradeGuideShowed = "UpgradeGuideShowed";

}  // namespace PrefsKeys
