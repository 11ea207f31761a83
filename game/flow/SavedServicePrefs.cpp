/*
 * Answers preference reads from two places: PlayerPrefsManager for the switches, the ads-free mark
 * and the current level, and the engine's settings, by key, for the other two values. Those two
 * are also the ones that can be written here.
 */
#include "game/flow/SavedServicePrefs.h"

#include "engine/io/Settings.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"

int32_t SavedServicePrefs::Vibrate() const {
    return PlayerPrefsManager::Instance().Vibrate();
}

int32_t SavedServicePrefs::Sound() const { return PlayerPrefsManager::Instance().Sound(); }

int32_t SavedServicePrefs::FirstStartRecord() const {
    return eng::Settings::Current().GetInt(PrefsKeys::FirstStartRecord, PrefsKeys::FirstStartRecordDefault);
}

void SavedServicePrefs::FirstStartRecord(int32_t value) {
    eng::Settings::Current().SetInt(PrefsKeys::FirstStartRecord, value);
}

int32_t SavedServicePrefs::EnterMaxLevel() const {
    return eng::Settings::Current().GetInt(PrefsKeys::EnterMaxLevel, PrefsKeys::EnterMaxLevelDefault);
}

// Stores the value as given, without comparing it to the saved one, so keeping it a maximum is up
// to the caller.
void SavedServicePrefs::EnterMaxLevel(int32_t value) {
    eng::Settings::Current().SetInt(PrefsKeys::EnterMaxLevel, value);
}

int32_t SavedServicePrefs::AdsFree() const { return PlayerPrefsManager::Instance().AdsFree(); }

int32_t SavedServicePrefs::CurrentLevel() const { return PlayerPrefsManager::Instance().CurrentLevel(); }
