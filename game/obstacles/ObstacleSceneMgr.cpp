/*
 * Keeps one layout active at most by hiding them all before showing one.
 */
#include "game/obstacles/ObstacleSceneMgr.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "game/core/GameReset.h"

ObstacleSceneMgr* ObstacleSceneMgr::instance_ = nullptr;

void ObstacleSceneMgr::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void ObstacleSceneMgr::OnDestroy() {
    // Another manager may have taken the pointer since, and destroying this one must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

void ObstacleSceneMgr::ShowScene(int32_t index) {
    // Showing the layout already on therefore switches it off and on, which starts its motions
    // afresh.
    HideAll();
    if (index < 0 || index >= SceneCount()) {
        eng::DevLog::Error("obstacles", "layout " + std::to_string(index) + " asked for, but there are " +
                                            std::to_string(SceneCount()) + "; none is shown");
        return;
    }
    if (eng::GameObject* scene = Scenes[static_cast<size_t>(index)]) scene->SetActive(true);
}

void ObstacleSceneMgr::HideAll() {
    for (eng::GameObject* scene : Scenes)
        if (scene) scene->SetActive(false);
}
