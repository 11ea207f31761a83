#include "game/dice/PlayerDiceCache.h"

#include "engine/core/GameObject.h"
#include "game/dice/DiceObject.h"

void PlayerDiceCache::LoadDicePrefab() {
    DicePrefab = Dice;
    if (DiceObject* d = DicePrefab ? DicePrefab->GetComponent<DiceObject>() : nullptr)
        d->DiceType = DiceType::None;
}
