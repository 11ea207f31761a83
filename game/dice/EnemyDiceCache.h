#pragma once
// The enemy's pool: a die template of the saved enemy dice kind, drawn at random from the scene's
// catalogue (DicePrefabManager). A kind the catalogue lacks is a dev-log error; the pool then has no
// template and hands out no dice.

#include "game/dice/DiceCache.h"

class EnemyDiceCache : public DiceCache {
public:
    void LoadDicePrefab() override;
};
