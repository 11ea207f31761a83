#pragma once
// A small lane with everything the play controller drives, for tests: the crowd's machinery (pool,
// creator with every unit template, both registries, cloud puffs, the unit container at the world
// origin), the step runner, the player spawner with three stands, the enemy spawner with six
// stands and the stand materials, the scenery switch (enemy side, chests) and three obstacle
// layouts. Levels come from a folder of the test's own when it writes any, else from data/.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/TextResources.h"
#include "engine/physics/LaneTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/DirectionAngleHelper.h"
#include "game/ai/EnemyBirth.h"
#include "game/ai/EnemyCreator.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/flow/CoroutineMgr.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/scene/CloudEffectTemplates.h"
#include "game/scene/ObstacleSceneMgr.h"
#include "game/scene/SceneHelper.h"
#include "game/scene/SceneMgr.h"
#include "game/stickman/PlayerBirth.h"
#include "game/stickman/PlayerQueueMgr.h"
#include "game/stickman/StickmanBuffer.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "game/stickman/StickmanTemplates.h"
#include "tests/engine/io/TempDir.h"

namespace flow_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A level file text: `groups` lists, per stand, its units as (size class, count).
inline std::string LevelText(float maxSpaceTime,
                             const std::vector<std::vector<std::pair<std::string, int>>>& groups) {
    int count = 0;
    std::string list;
    for (size_t g = 0; g < groups.size(); ++g) {
        list +=
            (g ? ", " : "") + std::string(R"({"GroupId": )") + std::to_string(g) + R"(, "StickmanGroups": [)";
        for (size_t u = 0; u < groups[g].size(); ++u) {
            list += (u ? ", " : "") + std::string(R"({"StickmanPrefabType": ")") + groups[g][u].first +
                    R"(", "Count": )" + std::to_string(groups[g][u].second) + "}";
            count += groups[g][u].second;
        }
        list += "]}";
    }
    return R"({"EnemyCount": )" + std::to_string(count) + R"(, "GroupCount": )" +
           std::to_string(groups.size()) + R"(, "MaxSpaceTime": )" + std::to_string(maxSpaceTime) +
           R"(, "EnemyGroups": [)" + list + "]}";
}

struct FlowScene {
    explicit FlowScene(uint32_t seed = 1) : scene(seed) {
        world = &scene.System<eng::PhysicsWorld>();
        lane = eng::LaneTestScene::Build(scene);
        scene.CreateObject("SceneMgr").AddComponent<SceneMgr>();
        scene.CreateObject("DirectionAngleHelper").AddComponent<DirectionAngleHelper>();
        cor = &scene.CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
        StickmanTemplates::Register(scene);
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
        StickmanTemplates::Configure(scene, *holder, *creator);
        creator->StickmanContent = content;
        c.SetActive(true);

        eng::GameObject& e = scene.CreateObject("CloudEffectMgr");
        e.SetActive(false);
        clouds = &e.AddComponent<CloudEffectMgr>();
        clouds->EffectPrefab = CloudEffectTemplates::MakeTemplateList(scene, *holder);
        e.SetActive(true);

        // The player's end: three stands just in front of the defeat line.
        eng::GameObject& p = scene.CreateObject("PlayerBirth");
        p.GetTransform().SetLocalPosition({0, 0, -1});
        p.SetActive(false);
        playerBirth = &p.AddComponent<PlayerBirth>();
        for (int i = 0; i < 3; ++i) playerBirth->BirthStand.push_back(&scene.CreateObject("PlayerStand"));
        playerBirth->FillMat = eng::Material::Make("Fill", eng::Color::White());
        p.SetActive(true);

        // The enemy's end, which the chest and boss levels switch off.
        enemySide = &scene.CreateObject("EnemySide");
        eng::GameObject& b = scene.CreateObject("EnemyBirth", enemySide);
        b.GetTransform().SetLocalPosition({0, 0, 15});
        b.SetActive(false);
        enemyBirth = &b.AddComponent<EnemyBirth>();
        for (const char* color : {"Red", "Yellow", "Green"})
            enemyBirth->StandMats.push_back(
                eng::Material::Make(std::string("Stand_") + color, eng::Color::White()));
        for (int i = 0; i < 6; ++i) {
            eng::GameObject& stand = scene.CreateObject("EnemyCreator", enemySide);
            EnemyCreator& ec = stand.AddComponent<EnemyCreator>();
            ec.StandRender = &stand.AddComponent<eng::MeshRenderer>();
            enemyBirth->EnemyCreators.push_back(&ec);
        }
        b.SetActive(true);
        chests = &scene.CreateObject("Chests");
        chests->SetActive(false);
        helper = &scene.CreateObject("SceneHelper").AddComponent<SceneHelper>();
        helper->EnemyObjs = {enemySide};
        helper->ChestObjs = {chests};

        obstacles = &scene.CreateObject("Obstacles").AddComponent<ObstacleSceneMgr>();
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& layout = scene.CreateObject("Layout" + std::to_string(i));
            layout.SetActive(false);
            obstacles->Scenes.push_back(&layout);
        }
    }

    // Writes Levels/level_n.json into a folder of the test's own and plays levels from there.
    void WriteLevel(int n, const std::string& text) {
        if (!levelFolder) {
            levelFolder.emplace();
            std::filesystem::create_directories(levelFolder->Path() / "Levels");
            eng::TextResources::SetDataFolder(levelFolder->Path());
        }
        std::ofstream(levelFolder->Path() / "Levels" / ("level_" + std::to_string(n) + ".json")) << text;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }
    int UnitsInUse(StickmanType side) const {
        int n = 0;
        for (StickmanInfo* info : creator->StickmanInfos())
            if (info->IsUsing && info->StickmanType == side) ++n;
        return n;
    }

    eng::Scene scene;
    eng::PhysicsWorld* world = nullptr;
    eng::LaneTestScene lane;
    CoroutineMgr* cor = nullptr;
    eng::GameObject* holder = nullptr;
    eng::GameObject* content = nullptr;
    StickmanBuffer* buffer = nullptr;
    EnemyQueueMgr* enemies = nullptr;
    PlayerQueueMgr* players = nullptr;
    StickmanCreator* creator = nullptr;
    CloudEffectMgr* clouds = nullptr;
    PlayerBirth* playerBirth = nullptr;
    eng::GameObject* enemySide = nullptr;
    EnemyBirth* enemyBirth = nullptr;
    eng::GameObject* chests = nullptr;
    SceneHelper* helper = nullptr;
    ObstacleSceneMgr* obstacles = nullptr;
    std::optional<dl::test::TempDir> levelFolder;
};

}  // namespace flow_test
