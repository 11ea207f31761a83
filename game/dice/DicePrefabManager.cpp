/*
 * Publishes one catalogue of die templates through a static pointer and answers lookups by kind or
 * by id. Both lookups scan DicePrefabs in order, passing over null slots and objects without a
 * DiceObject.
 */
#include "game/dice/DicePrefabManager.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameReset.h"
#include "game/dice/DiceObject.h"

DicePrefabManager* DicePrefabManager::Instance = nullptr;

void DicePrefabManager::Awake() {
    GameReset::Register(&Instance, [] { Instance = nullptr; });
    Instance = this;
}

void DicePrefabManager::OnDestroy() {
    // A manager that woke later may already have taken Instance, and its pointer must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

eng::GameObject* DicePrefabManager::GetDicePrefabByType(DiceType diceType) {
    matches_.clear();
    int templates = 0;
    for (eng::GameObject* p : DicePrefabs) {
        const DiceObject* d = p ? p->GetComponent<DiceObject>() : nullptr;
        // Counts live slots whatever their kind, so the error tells an empty catalogue from one
        // that lacks this kind.
        templates += p ? 1 : 0;
        if (d && d->DiceType == diceType) matches_.push_back(p);
    }
    if (matches_.empty()) {
        eng::DevLog::Error("dice", GetGameObject().Name() + ": DicePrefabManager.DicePrefabs (" +
                                       std::to_string(templates) + " templates) holds no die of type " +
                                       DiceTypeName(diceType));
        return nullptr;
    }
    // The index must stay below the size: two matches need 0 or 1.
    return matches_[static_cast<size_t>(GetScene().GetRandom().Range(0, static_cast<int>(matches_.size())))];
}

eng::GameObject* DicePrefabManager::GetDicePrefabById(std::string_view diceId) const {
    for (eng::GameObject* p : DicePrefabs) {
        const DiceObject* d = p ? p->GetComponent<DiceObject>() : nullptr;
        if (d && d->DiceId == diceId) return p;
    }
    return nullptr;
}
