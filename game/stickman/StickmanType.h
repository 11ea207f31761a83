#pragma once
// The two sides of the lane, stored as 32-bit integers.

#include <cstdint>

enum class StickmanType : int32_t {
    Enemy = 0,
    Player = 1,
};
