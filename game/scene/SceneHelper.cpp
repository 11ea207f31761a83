/*
 * Switches two lists of scene objects on or off through one shared loop, and publishes the helper
 * that woke last as Instance.
 */
#include "game/scene/SceneHelper.h"

#include "engine/core/GameObject.h"
#include "game/core/GameReset.h"

SceneHelper* SceneHelper::Instance = nullptr;

namespace {

void SetAll(const std::vector<eng::GameObject*>& objects, bool show) {
    for (eng::GameObject* o : objects)
        if (o) o->SetActive(show);
}

}  // namespace

void SceneHelper::Awake() {
    GameReset::Register(&Instance, [] { Instance = nullptr; });
    Instance = this;
}

void SceneHelper::OnDestroy() {
    // A later helper may already have taken Instance, and it must survive this one's destruction.
    if (Instance == this) Instance = nullptr;
}

void SceneHelper::SetEnemyState(bool show) {
    SetAll(EnemyObjs, show);
}
void SceneHelper::SetChestState(bool show) {
    SetAll(ChestObjs, show);
}
