#pragma once
// How high a panel stacks: a greater value is drawn over a smaller one. All four screens use Low.

#include <cstdint>

enum class UILayer : int32_t {
    Lowest = 0,
    Low = 1,
    Middle = 50,
    High = 500,
    Highest = 1000,
};
