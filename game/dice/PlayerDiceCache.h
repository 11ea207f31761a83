#pragma once
// The player's pool: copies the die template set in the scene, which counts as no particular kind.

#include "game/dice/DiceCache.h"

class PlayerDiceCache : public DiceCache {
public:
    void LoadDicePrefab() override;

    ObjectRef Dice;
};
