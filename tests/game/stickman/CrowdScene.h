#pragma once
// A lane with the crowd's machinery for tests: the physics world and the 10 x 40 test lane (its top
// at y = 0, the player's end at -z), the lane origin, the heading helper, the pool, the creator with
// every unit template (template objects under an inactive holder), both registries, the cloud
// puffs, and the unit container at the world origin. Units walk only while StickmanAi::StopRate is
// 1; tests that place units by hand stop them first.

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/LaneTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/DirectionAngleHelper.h"
#include "game/ai/EnemyAi.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/PlayerAi.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/ai/StickmanTemplates.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/scene/CloudEffectTemplates.h"
#include "game/scene/SceneMgr.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanBuffer.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"

namespace crowd_test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct CrowdScene {
    explicit CrowdScene(uint32_t seed = 1, const StickmanTemplatesDef& def = StickmanTemplates::DefaultDef())
        : scene(seed) {
        world = &scene.System<eng::PhysicsWorld>();
        lane = eng::LaneTestScene::Build(scene);
        scene.CreateObject("SceneMgr").AddComponent<SceneMgr>();
        scene.CreateObject("DirectionAngleHelper").AddComponent<DirectionAngleHelper>();
        StickmanTemplates::Register(scene, def);
        CloudEffectTemplates::Register(scene.GetTemplates());
        holder = &scene.CreateObject("Templates");
        holder->SetActive(false);

        buffer = &scene.CreateObject("StickmanBuffer").AddComponent<StickmanBuffer>();
        enemies = &scene.CreateObject("EnemyQueueMgr").AddComponent<EnemyQueueMgr>();
        players = &scene.CreateObject("PlayerQueueMgr").AddComponent<PlayerQueueMgr>();
        content = &scene.CreateObject("StickmanContent");

        eng::GameObject& c = scene.CreateObject("StickmanCreator");
        c.SetActive(false);
        creator = &c.AddComponent<StickmanCreator>();
        StickmanTemplates::Configure(scene, *holder, *creator, def);
        creator->StickmanContent = content;
        c.SetActive(true);

        eng::GameObject& e = scene.CreateObject("CloudEffectMgr");
        e.SetActive(false);
        clouds = &e.AddComponent<CloudEffectMgr>();
        clouds->EffectPrefab = CloudEffectTemplates::MakeTemplateList(scene, *holder);
        e.SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }

    std::span<StickmanInfo* const> Enemies(eng::Vec3 at, int count,
                                           std::string_view cls = StickManPrefabType::Stickman_x1,
                                           std::string_view color = "Red") {
        return creator->CreateStickmen(at, count, StickmanType::Enemy, cls, color);
    }
    std::span<StickmanInfo* const> Players(eng::Vec3 at, int count) {
        return creator->CreateStickmen(at, count, StickmanType::Player, StickManPrefabType::Stickman_x1_5,
                                       "Blue");
    }
    StickmanInfo& Enemy(eng::Vec3 at, std::string_view cls = StickManPrefabType::Stickman_x1,
                        std::string_view color = "Red") {
        return *Enemies(at, 1, cls, color)[0];
    }
    StickmanInfo& Player(eng::Vec3 at) { return *Players(at, 1)[0]; }

    eng::Scene scene;
    eng::PhysicsWorld* world = nullptr;
    eng::LaneTestScene lane;
    eng::GameObject* holder = nullptr;
    eng::GameObject* content = nullptr;
    StickmanBuffer* buffer = nullptr;
    EnemyQueueMgr* enemies = nullptr;
    PlayerQueueMgr* players = nullptr;
    StickmanCreator* creator = nullptr;
    CloudEffectMgr* clouds = nullptr;
};

}  // namespace crowd_test
