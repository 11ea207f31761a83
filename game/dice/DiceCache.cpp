#include "game/dice/DiceCache.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/dice/GameDice.h"

void DiceCache::Start() {
    EnsurePrefab();
}

void DiceCache::EnsurePrefab() {
    if (prefabLoaded_) return;
    prefabLoaded_ = true;
    LoadDicePrefab();
}

GameDice* DiceCache::GetFreeDice() {
    EnsurePrefab();
    for (GameDice* d : Caches)
        if (!d->IsUsing()) return d;
    return MakeCopy();
}

GameDice* DiceCache::MakeCopy() {
    const std::string& pool = GetGameObject().Name();
    if (!DicePrefab) {
        eng::DevLog::Error("dice", pool + ": DiceCache has no die template (DicePrefab); no die handed out");
        return nullptr;
    }
    const DiceObject* source = DicePrefab->GetComponent<DiceObject>();
    eng::GameObject* copy = GetScene().Instantiate(DicePrefab->Name(), &GetGameObject());
    if (!copy) {
        eng::DevLog::Error(
            "dice", pool + ": die template \"" + DicePrefab->Name() + "\" is not a registered template");
        return nullptr;
    }
    GameDice* dice = copy->GetComponent<GameDice>();
    if (!dice) {
        eng::DevLog::Error("dice", pool + ": die template \"" + DicePrefab->Name() + "\" has no GameDice");
        GetScene().Destroy(*copy);
        return nullptr;
    }
    if (source) {
        dice->DiceType = source->DiceType;
        dice->DiceId = source->DiceId;
    }
    dice->SetParent(&GetGameObject(), {0, 0, 0});
    Caches.push_back(dice);
    return dice;
}

void DiceCache::RecycleAllDice() {
    for (GameDice* d : Caches)
        if (d->IsUsing()) d->Recycle(true);
}
