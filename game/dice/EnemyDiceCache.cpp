#include "game/dice/EnemyDiceCache.h"

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "game/dice/DiceObject.h"
#include "game/dice/DicePrefabManager.h"
#include "game/flow/PlayerPrefsManager.h"

void EnemyDiceCache::LoadDicePrefab() {
    const auto type = static_cast<DiceType>(PlayerPrefsManager::Instance().EnemyDiceType());
    if (!DicePrefabManager::Instance) {
        eng::DevLog::Error(
            "dice", GetGameObject().Name() + ": EnemyDiceCache needs a DicePrefabManager in the scene");
        DicePrefab = nullptr;
        return;
    }
    DicePrefab = DicePrefabManager::Instance->GetDicePrefabByType(type);
    if (DiceObject* d = DicePrefab ? DicePrefab->GetComponent<DiceObject>() : nullptr) d->DiceType = type;
}
