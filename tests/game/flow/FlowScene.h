#pragma once
// The crowd's test lane (tests/game/stickman/CrowdScene.h) with everything the play controller
// drives besides: the step runner, the player spawner with three stands, the enemy spawner with six
// stands and the stand materials, the scenery switch (enemy side, chests) and three obstacle
// layouts. Levels come from a folder of the test's own once it writes one, else from data/.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/io/TextResources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/EnemyBirth.h"
#include "game/ai/EnemyCreator.h"
#include "game/ai/PlayerBirth.h"
#include "game/flow/CoroutineMgr.h"
#include "game/obstacles/ObstacleSceneMgr.h"
#include "game/scene/SceneHelper.h"
#include "tests/engine/io/TempDir.h"
#include "tests/game/stickman/CrowdScene.h"

namespace flow_test {

using crowd_test::kFrame;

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

struct FlowScene : crowd_test::CrowdScene {
    explicit FlowScene(uint32_t seed = 1) : CrowdScene(seed) {
        cor = &scene.CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();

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

    int UnitsInUse(StickmanType side) const {
        int n = 0;
        for (StickmanInfo* info : creator->StickmanInfos())
            if (info->IsUsing && info->StickmanType == side) ++n;
        return n;
    }

    CoroutineMgr* cor = nullptr;
    PlayerBirth* playerBirth = nullptr;
    eng::GameObject* enemySide = nullptr;
    EnemyBirth* enemyBirth = nullptr;
    eng::GameObject* chests = nullptr;
    SceneHelper* helper = nullptr;
    ObstacleSceneMgr* obstacles = nullptr;
    std::optional<dl::test::TempDir> levelFolder;
};

}  // namespace flow_test
