#pragma once
// The scene's catalogue of die templates (template objects, see DiceCache), from which the enemy's
// pool draws a template of a given kind. A template destroyed under it is skipped, like an empty slot.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/ObjectRef.h"
#include "game/dice/DiceType.h"

namespace eng {
class GameObject;
}

class DicePrefabManager : public eng::Component {
public:
    static DicePrefabManager* Instance;

    // One of the templates whose DiceType is `diceType`, drawn uniformly with the scene's random
    // source. None of that kind: a dev-log error naming the kind and the catalogue, and nullptr.
    eng::GameObject* GetDicePrefabByType(DiceType diceType);
    // The first template whose DiceId is `diceId`, or nullptr.
    eng::GameObject* GetDicePrefabById(std::string_view diceId) const;

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

    std::vector<ObjectRef> DicePrefabs;

private:
    std::vector<eng::GameObject*> matches_;  // kept to spare an allocation per draw
};
