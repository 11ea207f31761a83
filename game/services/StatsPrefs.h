#pragma once
// The one saved value the level events need: the highest normal level entered so far, read and
// written on every access ("EnterMaxLevel", 0 on a fresh install).

#include <cstdint>

class StatsPrefs {
public:
    int32_t EnterMaxLevel() const;
    void EnterMaxLevel(int32_t value);
};
