#pragma once
// Holds the props that belong to one level kind, so the play controller can switch the scenery when
// a level starts: enemy-level props (the enemy stands and their surroundings) and chest-level props.

#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

class SceneHelper : public eng::Component {
public:
    static SceneHelper* Instance;

    // Shows or hides every prop of the list, in list order; empty slots are skipped.
    void SetEnemyState(bool show);
    void SetChestState(bool show);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

    std::vector<eng::GameObject*> EnemyObjs;
    std::vector<eng::GameObject*> ChestObjs;
};
