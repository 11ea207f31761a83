#pragma once
// The saved values the services read and write. They belong to the game's saved settings, which
// sit above the services: the game hands an implementation down (GameServices::UsePrefs), and
// until it does the services play from the values of a fresh install, kept in memory.

#include <cstdint>

class ServicePrefs {
public:
    virtual ~ServicePrefs() = default;
    virtual int32_t Vibrate() const = 0;           // 1 = haptic pulses on; 1
    virtual int32_t Sound() const = 0;             // 1 = sound effects on; 1
    virtual int32_t FirstStartRecord() const = 0;  // 1 once the first-start event has been sent; 0
    virtual void FirstStartRecord(int32_t value) = 0;
    virtual int32_t EnterMaxLevel() const = 0;  // highest normal level entered so far; 0
    virtual void EnterMaxLevel(int32_t value) = 0;
    virtual int32_t AdsFree() const = 0;       // non-zero: no interstitials and no banner; 0
    virtual int32_t CurrentLevel() const = 0;  // the next normal level; 1
};

// A fresh install's values, in memory only.
class UnsavedServicePrefs : public ServicePrefs {
public:
    int32_t VibrateValue = 1;
    int32_t SoundValue = 1;
    int32_t Vibrate() const override { return VibrateValue; }
    int32_t Sound() const override { return SoundValue; }
    int32_t FirstStartRecord() const override { return firstStart_; }
    void FirstStartRecord(int32_t value) override { firstStart_ = value; }
    int32_t EnterMaxLevel() const override { return enterMax_; }
    void EnterMaxLevel(int32_t value) override { enterMax_ = value; }
    int32_t AdsFreeValue = 0;
    int32_t CurrentLevelValue = 1;
    int32_t AdsFree() const override { return AdsFreeValue; }
    int32_t CurrentLevel() const override { return CurrentLevelValue; }

private:
    int32_t firstStart_ = 0;
    int32_t enterMax_ = 0;
};
