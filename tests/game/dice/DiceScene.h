#pragma once
// A small dice scene for tests: the physics world, a box lane whose top is at y = 0 (the test lane
// of engine/physics), the lane origin (SceneMgr) at the world origin, the die templates, their
// template objects under an inactive holder, and a player pool standing where the thrower does.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/LaneTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/dice/DiceTemplates.h"
#include "game/dice/GameDice.h"
#include "game/dice/PlayerDiceCache.h"
#include "game/scene/SceneMgr.h"

namespace dice_test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct RollRecord {
    bool landed = false;
    int landedFrame = -1;
    std::optional<int> value;
    eng::Vec3 position{0, 0, 0};
    int endFrame = -1;
};

struct DiceScene {
    explicit DiceScene(uint32_t seed = 1, eng::Vec3 throwerPosition = {0, 1, -15}) : scene(seed) {
        world = &scene.System<eng::PhysicsWorld>();
        lane = eng::LaneTestScene::Build(scene);
        scene.CreateObject("SceneMgr").AddComponent<SceneMgr>();
        DiceTemplates::Register(scene.GetTemplates());
        holder = &scene.CreateObject("Templates");
        holder->SetActive(false);
        for (auto name : DiceTemplates::Catalogue) DiceTemplates::MakeTemplateObject(scene, name, *holder);
        playerTemplate = DiceTemplates::MakeTemplateObject(scene, DiceTemplates::PlayerDice, *holder);
        thrower = &scene.CreateObject("Thrower");
        thrower->GetTransform().SetPosition(throwerPosition);
        thrower->SetActive(false);
        pool = &thrower->AddComponent<PlayerDiceCache>();
        pool->Dice = playerTemplate;
        thrower->SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }

    // A die from the pool, in hand and then thrown; `record` follows its notifications.
    GameDice& Throw(eng::Vec3 velocity, RollRecord& record) {
        GameDice* d = pool->GetFreeDice();
        d->Init({0, 0, 0});
        d->Show(nullptr);
        const int start = scene.GetTime().frameCount;
        d->Roll(
            velocity,
            [&record, this, start](int v, eng::Vec3 p) {
                record.value = v;
                record.position = p;
                record.endFrame = scene.GetTime().frameCount - start;
            },
            [&record, this, start] {
                record.landed = true;
                record.landedFrame = scene.GetTime().frameCount - start;
            });
        return *d;
    }

    eng::Scene scene;
    eng::PhysicsWorld* world = nullptr;
    eng::LaneTestScene lane;
    eng::GameObject* holder = nullptr;
    eng::GameObject* playerTemplate = nullptr;
    eng::GameObject* thrower = nullptr;
    PlayerDiceCache* pool = nullptr;
};

}  // namespace dice_test
