#pragma once
// The lucky die's pool: copies the lucky-die template set in the scene.

#include "game/dice/DiceCache.h"

class LuckyDiceCache : public DiceCache {
public:
    void LoadDicePrefab() override { DicePrefab = DPrefab; }

    ObjectRef DPrefab;
};
