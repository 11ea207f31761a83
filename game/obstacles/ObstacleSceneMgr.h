#pragma once
// Switches the normal lane's obstacle layouts: each layout is a scene object with its obstacles as
// children, and at most one is shown at a time. The play controller shows one on even normal
// levels and hides them all for every other level. One per scene; it stores itself in
// Instance when created and clears it when destroyed.
//
// An index outside the layouts (a scene built with fewer layouts than a caller expects) hides
// them all and says so in the dev log; empty slots are skipped.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

class ObstacleSceneMgr : public eng::Component {
public:
    static ObstacleSceneMgr* Instance() { return instance_; }

    std::vector<eng::GameObject*> Scenes;  // the authored layouts
    int32_t SceneCount() const { return static_cast<int32_t>(Scenes.size()); }

    // Hides every layout, then shows layout `index`.
    void ShowScene(int32_t index);
    void HideAll();

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    static ObstacleSceneMgr* instance_;
};
