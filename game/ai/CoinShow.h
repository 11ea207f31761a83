#pragma once
// What a chest hit shows of its coins, as the fighters see it: a toss of coins from a point, and the
// counter of the coins won floating over the chest. The coin effects above the fighters fill these.

#include "engine/core/Math.h"

class CoinSpray {
public:
    virtual ~CoinSpray() = default;
    // Throws `coinCount` coins up from `startPos` (world space).
    virtual void ShowEffect(eng::Vec3 startPos, int coinCount) = 0;
};

class CoinCounter {
public:
    virtual ~CoinCounter() = default;
    // The coins won so far.
    virtual void UpdateCoin(int count) = 0;
};
