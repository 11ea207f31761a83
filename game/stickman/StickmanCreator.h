#pragma once
// Makes units: from the pool when it can, else by copying the template of that side and size class.
// CreateStickmen is the one way units enter play: it makes a group, places it around a point in the
// unit container (StickmanGroup) and shows it. Every unit made stays listed in StickmanInfos, in
// creation order, so a level reset can hide all of them; only a unit destroyed outright leaves it.
//
// Configuration (scene settings, read when the creator is created; BuildDictionaries reads them
// again): StickmanMats, one material per colour named after the colour text; EnemyPrefabs and
// PlayerPrefabs, template objects named after their size class (StickmanTemplates makes them);
// StickmanContent, the container of every unit. A template or material that is asked for but not
// configured is a dev-log error naming it: no unit is made (or its material is left as it is).
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/stickman/StickmanGroup.h"
#include "game/stickman/StickmanType.h"

namespace eng {
class GameObject;
}
class StickmanInfo;

class StickmanCreator : public eng::Component {
public:
    static StickmanCreator* Instance() { return instance_; }

    std::vector<eng::MaterialPtr> StickmanMats;
    std::vector<eng::GameObject*> EnemyPrefabs;
    std::vector<eng::GameObject*> PlayerPrefabs;
    eng::GameObject* StickmanContent = nullptr;

    std::map<std::string, eng::MaterialPtr, std::less<>> StickmanMatsDic;
    std::map<std::string, eng::GameObject*, std::less<>> EnemyPrefabsDic;
    std::map<std::string, eng::GameObject*, std::less<>> PlayerPrefabsDic;
    ::StickmanGroup StickmanGroup;

    // Every unit made and not destroyed, parked or not, in creation order.
    const std::vector<StickmanInfo*>& StickmanInfos() const { return stickmanInfos_; }

    // The name the template of this side and class is registered under in the scene's template
    // registry ("Enemy/Stickman_x2", "Player/Stickman_x1.5"); the unit templates register by it.
    static std::string TemplateName(::StickmanType type, std::string_view sizeClass);
    // A new copy of the template of this side and class, under the creator's object; nullptr when
    // there is none.
    eng::GameObject* GetStickmanPrefab(::StickmanType stickmanType, std::string_view stickmanPrefabType);
    // One unit, switched on, coloured and in the container (not placed, not yet marked in use when
    // new); nullptr when its template is missing.
    StickmanInfo* CreateStickman(::StickmanType stickmanType, std::string_view stickmanPrefabType,
                                 std::string_view stickmanColor);
    // `count` units in formation around `position` (a local position in the container), shown. The
    // result lists them in creation order and stays valid until the next call. A negative count is
    // a dev-log warning and makes none.
    std::span<StickmanInfo* const> CreateStickmen(eng::Vec3 position, int count, ::StickmanType stickmanType,
                                                  std::string_view stickmanPrefabType,
                                                  std::string_view stickmanColor);

    void BuildDictionaries();
    // A unit that is being destroyed leaves StickmanInfos and the last group.
    void Forget(StickmanInfo& sif);

    // Units of a side that CreateStickmen has brought into play since the creator was made (the
    // headless runner reports them per level).
    int64_t CreatedCount(::StickmanType stickmanType) const {
        const int side = static_cast<int>(stickmanType);
        return side == 0 || side == 1 ? created_[side] : 0;
    }

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    std::vector<StickmanInfo*> stickmanInfos_;
    int64_t created_[2] = {0, 0};
    std::vector<StickmanInfo*> group_;  // the last group made, kept to spare an allocation per group
    static StickmanCreator* instance_;
};
