#pragma once
// The scene's seeded random source (xoshiro128**, the same numbers on every platform).
// Range(float a, float b) includes both ends; Range(int a, int b) draws from [a, b) and returns a
// when b <= a.

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);

    uint32_t NextU32();
    // A float in [0, 1], both ends included.
    float Value();
    // Never outside [min(a, b), max(a, b)]; the top draw gives exactly b and the bottom one exactly a.
    float Range(float a, float b);
    int Range(int a, int b);
    // A point inside the unit circle (x, y), uniformly.
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();

private:
    uint32_t s_[4];
};

}  // namespace eng
