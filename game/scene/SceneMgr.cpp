/*
 * Captures the object's position and unit axes into statics on Awake. OnDestroy clears only
 * Instance, so the captured values stay readable until the registered reset or another Awake
 * replaces them.
 */
#include "game/scene/SceneMgr.h"

#include "engine/core/Transform.h"
#include "game/core/GameReset.h"

SceneMgr* SceneMgr::Instance = nullptr;
eng::Vec3 SceneMgr::scenePosition_{0, 0, 0};
eng::Vec3 SceneMgr::sceneRight_ = eng::kVecRight;
eng::Vec3 SceneMgr::sceneForward_ = eng::kVecForward;

void SceneMgr::Awake() {
    GameReset::Register(&Instance, [] {
        Instance = nullptr;
        scenePosition_ = {0, 0, 0};
        sceneRight_ = eng::kVecRight;
        sceneForward_ = eng::kVecForward;
    });
    Instance = this;
    const eng::Transform& t = GetTransform();
    scenePosition_ = t.Position();
    sceneRight_ = glm::normalize(t.Right());
    sceneForward_ = glm::normalize(t.Forward());
}

void SceneMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

eng::Vec3 SceneMgr::WorldPosition2ScenePosition(eng::Vec3 position) const {
    // Reads the live position, not the captured one: with the object at (1, 0, 2), (4, 5, 6) gives
    // (3, 0, 4).
    const eng::Vec3 p = GetTransform().Position();
    return {position.x - p.x, 0, position.z - p.z};
}
