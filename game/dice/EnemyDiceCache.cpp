/*
 * Turns the saved enemy dice kind into the pool's template and writes that kind onto the
 * template's DiceObject.
 */
#include "game/dice/EnemyDiceCache.h"

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/dice/DiceObject.h"
#include "game/dice/DicePrefabManager.h"

void EnemyDiceCache::LoadDicePrefab() {
    const auto type = static_cast<DiceType>(PlayerPrefsManager::Instance().EnemyDiceType());
    if (!DicePrefabManager::Instance) {
        eng::DevLog::Error(
            "dice", GetGameObject().Name() + ": EnemyDiceCache needs a DicePrefabManager in the scene");
        // Drops any template from an earlier load, so the pool does not keep one that may not
        // match the saved kind.
        DicePrefab = {};
        return;
    }
    eng::GameObject* prefab = DicePrefabManager::Instance->GetDicePrefabByType(type);
    DicePrefab = prefab;
    if (DiceObject* d = prefab ? prefab->GetComponent<DiceObject>() : nullptr) d->DiceType = type;
}
