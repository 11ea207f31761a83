#pragma once
// The services' saved values, from the game's saved settings: the vibration and sound switches,
// the first-start record, the highest level entered, the ads-free mark and the level counter, each
// read and written on every access.

#include "game/services/ServicePrefs.h"

class SavedServicePrefs : public ServicePrefs {
public:
    int32_t Vibrate() const override;
    int32_t Sound() const override;
    int32_t FirstStartRecord() const override;
    void FirstStartRecord(int32_t value) override;
    int32_t EnterMaxLevel() const override;
    void EnterMaxLevel(int32_t value) override;
    int32_t AdsFree() const override;
    int32_t CurrentLevel() const override;
};
