/*
 * Hands out dice by scanning its list for a free one, and copies the template when the scan finds
 * none. Pool and dice point at each other: MakeCopy sets both links, the destructor clears the
 * dice's side, and Forget removes a die from the pool's side, so that neither is left with a
 * pointer to something freed.
 */
#include "game/dice/DiceCache.h"

#include <algorithm>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/dice/GameDice.h"

DiceCache::~DiceCache() {
    // The dice may outlive their pool (re-parented elsewhere, or the pool alone destroyed).
    for (GameDice* d : Caches) d->pool_ = nullptr;
}

void DiceCache::Forget(GameDice& dice) {
    std::erase(Caches, &dice);
}

void DiceCache::Start() {
    EnsurePrefab();
}

void DiceCache::EnsurePrefab() {
    if (prefabLoaded_) return;
    // Set before the virtual call, so a LoadDicePrefab that itself asks for a die does not start
    // loading again.
    prefabLoaded_ = true;
    LoadDicePrefab();
}

GameDice* DiceCache::GetFreeDice() {
    // The returned die is not marked here: two calls with no Init between them can return the same
    // one.
    EnsurePrefab();
    // One marked destroyed goes at the end of this frame.
    for (GameDice* d : Caches)
        if (!d->IsUsing() && !d->GetGameObject().IsDestroyed()) return d;
    return MakeCopy();
}

GameDice* DiceCache::MakeCopy() {
    const std::string& pool = GetGameObject().Name();
    eng::GameObject* prefab = DicePrefab;
    if (!prefab) {
        eng::DevLog::Error("dice", pool + ": DiceCache has no die template (DicePrefab); no die handed out");
        return nullptr;
    }
    const DiceObject* source = prefab->GetComponent<DiceObject>();
    eng::GameObject* copy = GetScene().Instantiate(prefab->Name(), &GetGameObject());
    if (!copy) {
        eng::DevLog::Error("dice",
                           pool + ": die template \"" + prefab->Name() + "\" is not a registered template");
        return nullptr;
    }
    GameDice* dice = copy->GetComponent<GameDice>();
    if (!dice) {
        eng::DevLog::Error("dice", pool + ": die template \"" + prefab->Name() + "\" has no GameDice");
        // This copy never enters Caches, so it is removed here; otherwise each failed request
        // would leave another unused object in the scene.
        GetScene().Destroy(*copy);
        return nullptr;
    }
    if (source) {
        dice->DiceType = source->DiceType;
        dice->DiceId = source->DiceId;
    }
    dice->SetParent(&GetGameObject(), {0, 0, 0});
    dice->pool_ = this;
    Caches.push_back(dice);
    return dice;
}

void DiceCache::RecycleAllDice() {
    for (GameDice* d : Caches)
        if (d->IsUsing() && !d->GetGameObject().IsDestroyed()) d->Recycle(true);
}
