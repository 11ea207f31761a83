/*
 * Makes the scene's die the pool's template and marks its DiceObject as DiceType::None.
 */
#include "game/dice/PlayerDiceCache.h"

#include "engine/core/GameObject.h"
#include "game/dice/DiceObject.h"

void PlayerDiceCache::LoadDicePrefab() {
    DicePrefab = Dice;
    eng::GameObject* prefab = DicePrefab;
    if (DiceObject* d = prefab ? prefab->GetComponent<DiceObject>() : nullptr) d->DiceType = DiceType::None;
}
