/*
 * Turns a request for units into a placed, visible group. CreateStickmen calls CreateStickman once
 * per unit, which asks the pool first and copies a template only when the pool has none, then
 * colours and parents the unit; the formation is laid out once the whole group is known, and
 * showing comes last. The name dictionaries are built in Awake from the configured lists, so lists
 * changed later need BuildDictionaries again. Units hold no link back: a destroyed one must be
 * taken out through Forget, since the lists here keep raw pointers.
 */
#include "game/stickman/StickmanCreator.h"

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameReset.h"
#include "game/stickman/StickmanBuffer.h"
#include "game/stickman/StickmanInfo.h"

StickmanCreator* StickmanCreator::instance_ = nullptr;

namespace {

// Rebuilds the map from nothing, keyed by each item's own name. Null slots are skipped, and
// emplace leaves an existing key alone, which is why the first of two equal names wins.
template <class Map, class Item>
void Index(Map& map, const std::vector<Item>& items, const char* field) {
    map.clear();
    for (const Item& item : items) {
        if (!item) continue;
        if (!map.emplace(item->Name(), item).second)
            eng::DevLog::Error("stickman", std::string("StickmanCreator.") + field + ": \"" + item->Name() +
                                               "\" is listed twice; the first is used");
    }
}

const char* SideName(StickmanType type) {
    return type == StickmanType::Player ? "player" : "enemy";
}

}  // namespace

void StickmanCreator::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    // Positions written by code reach the controllers at once in this engine: nothing to switch on.
    instance_ = this;
    BuildDictionaries();
}

void StickmanCreator::OnDestroy() {
    // Another creator may already have taken the slot; only the current holder clears it.
    if (instance_ == this) instance_ = nullptr;
}

void StickmanCreator::BuildDictionaries() {
    Index(StickmanMatsDic, StickmanMats, "StickmanMats");
    Index(EnemyPrefabsDic, EnemyPrefabs, "EnemyPrefabs");
    Index(PlayerPrefabsDic, PlayerPrefabs, "PlayerPrefabs");
}

// Erasing from group_ also shifts the units behind it, so a span returned by CreateStickmen must
// not be used after one of its units is destroyed.
void StickmanCreator::Forget(StickmanInfo& sif) {
    std::erase(stickmanInfos_, &sif);
    std::erase(group_, &sif);
    std::erase(StickmanGroup.Stickmen, &sif);
}

std::string StickmanCreator::TemplateName(::StickmanType type, std::string_view sizeClass) {
    return (type == ::StickmanType::Player ? "Player/" : "Enemy/") + std::string(sizeClass);
}

// The dictionary only decides whether the class is configured; the copy is made by registered
// name, such as "Enemy/Stickman_x2". A template therefore has to be both listed under its size
// class and registered in the scene under that name.
eng::GameObject* StickmanCreator::GetStickmanPrefab(::StickmanType stickmanType,
                                                    std::string_view stickmanPrefabType) {
    const std::map<std::string, eng::GameObject*, std::less<>>* dic = nullptr;
    if (stickmanType == ::StickmanType::Player) dic = &PlayerPrefabsDic;
    if (stickmanType == ::StickmanType::Enemy) dic = &EnemyPrefabsDic;
    if (!dic) return nullptr;
    auto it = dic->find(stickmanPrefabType);
    if (it == dic->end()) {
        eng::DevLog::Error("stickman", std::string("StickmanCreator: no ") + SideName(stickmanType) +
                                           " template \"" + std::string(stickmanPrefabType) + "\"");
        return nullptr;
    }
    return GetScene().Instantiate(TemplateName(stickmanType, it->first), &GetGameObject());
}

StickmanInfo* StickmanCreator::CreateStickman(::StickmanType stickmanType,
                                              std::string_view stickmanPrefabType,
                                              std::string_view stickmanColor) {
    StickmanInfo* sif = nullptr;
    if (StickmanBuffer* buffer = StickmanBuffer::Instance())
        sif = buffer->ReuseStickman(stickmanType, stickmanPrefabType);
    if (sif) {
        sif->Reuse();
    } else {
        eng::GameObject* made = GetStickmanPrefab(stickmanType, stickmanPrefabType);
        if (!made) return nullptr;
        sif = made->GetComponent<StickmanInfo>();
        if (!sif) {
            eng::DevLog::Error("stickman",
                               "StickmanCreator: template \"" + made->Name() + "\" has no StickmanInfo");
            GetScene().Destroy(*made);
            return nullptr;
        }
        // Side and class must be set before Made, which picks the queue by them. They stay with
        // the unit for life, so a reused one needs neither set again.
        sif->StickmanId.assign(stickmanPrefabType);
        sif->StickmanType = stickmanType;
        stickmanInfos_.push_back(sif);
        if (StickmanBuffer* buffer = StickmanBuffer::Instance()) buffer->Made(*sif);
    }
    // Done for reused units too, since the pool ignores colour and may return a unit last used in
    // another one.
    sif->StickmanColor.assign(stickmanColor);
    auto mat = StickmanMatsDic.find(stickmanColor);
    if (mat != StickmanMatsDic.end()) {
        sif->SetStickmanMat(mat->second);
    } else {
        eng::DevLog::Error("stickman",
                           "StickmanCreator: no material for colour \"" + std::string(stickmanColor) + "\"");
    }
    sif->SetParent(StickmanContent);
    return sif;
}

std::span<StickmanInfo* const> StickmanCreator::CreateStickmen(eng::Vec3 position, int count,
                                                               ::StickmanType stickmanType,
                                                               std::string_view stickmanPrefabType,
                                                               std::string_view stickmanColor) {
    // Empties the storage behind the span returned by the previous call, while keeping its
    // capacity.
    group_.clear();
    if (count < 0) {
        eng::DevLog::Warn("stickman", "StickmanCreator: a group of " + std::to_string(count) + " " +
                                          std::string(stickmanPrefabType) + " makes none");
        count = 0;
    }
    for (int i = 0; i < count; ++i)
        if (StickmanInfo* sif = CreateStickman(stickmanType, stickmanPrefabType, stickmanColor))
            group_.push_back(sif);
    // Runs on the units actually made, not on the count asked for: with a missing template the
    // group is empty and nothing is placed.
    StickmanGroup.SetStickmanGroup(group_, position);
    for (StickmanInfo* sif : group_) sif->Show();
    // Keeps a side outside the two known ones from indexing past the two-element array. Reused
    // units count as well as new ones.
    if (stickmanType == ::StickmanType::Player || stickmanType == ::StickmanType::Enemy)
        created_[static_cast<int>(stickmanType)] += static_cast<int64_t>(group_.size());
    return group_;
}
