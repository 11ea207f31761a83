#pragma once
// The main game scene, built once and run by both the game window and the headless runner: the
// lane (one box ground, walls whose colliders stand above the dice hand), the player's spawner on
// its three stands, the enemy waves on their stands (at least six), the unit container with the
// unit templates of every size class, the pool, both registries, the steering helper and the cloud
// puffs, the dice hand with its pools and the die catalogue, the player's thrower with its aim
// preview, ring and finger control on the play area, the step runner, the lane's origin and
// props, the obstacle switch, the camera that keeps the lane's width on screen, the UI canvas with
// its panels, the notice that shows while progress is not being saved with the retry that saves it,
// and the start-up that sets up the saved level on the first frame. Every number comes
// from the scene's tunables (GameSceneConfig, data/Scene/GameScene.json).
//
// The lane's frame: the objects "Lane/StickmanContent" (the unit container), the player and enemy
// sides and their stands all share the frame of "Lane", whose origin is the lane origin (SceneMgr)
// and whose +z runs up the lane; stand positions are therefore positions in the unit container.
//
// Built into an empty scene; the caller sets the render backend (null or GLES) before or after.
// When the scene goes, the game layer's process-wide state goes with it (GameReset): a game scene
// built after it meets nothing of this one, only the saved game.

#include <string>
#include <vector>

#include "game/dice/DiceThrowerAssembly.h"
#include "game/scene/assembly/GameSceneConfig.h"

namespace eng {
class Camera;
class GameObject;
class Scene;
}  // namespace eng
class LaneCamera;

class ChestAi;
class EnemyBoss;

struct GameScene {
    GameSceneConfig Config;

    eng::GameObject* Lane = nullptr;             // the lane origin, with SceneMgr
    eng::GameObject* Ground = nullptr;           // the one box collider the lane stands on
    eng::GameObject* StickmanContent = nullptr;  // every unit lives under it
    eng::GameObject* PlayerSide = nullptr;       // the player spawner and its stands
    eng::GameObject* PlayerBirthObj = nullptr;
    std::vector<eng::GameObject*> PlayerStands;
    eng::GameObject* EnemySide = nullptr;  // the enemy spawner and its stands: shown in normal levels only
    eng::GameObject* EnemyBirthObj = nullptr;
    std::vector<eng::GameObject*> EnemyStands;
    eng::GameObject* ChestSide = nullptr;  // chest-level props: shown in chest levels only
    EnemyBoss* Boss = nullptr;             // the boss, its stand and its colours
    ChestAi* Chest = nullptr;              // the chest of a chest level, under ChestSide
    eng::GameObject* DiceHand = nullptr;   // the player's dice pool, where a die waits to be thrown
    DiceThrowerAssembly Thrower;           // the thrower, the aim preview and the finger on the play area
    eng::GameObject* Templates = nullptr;  // inactive holder of the template objects
    eng::GameObject* Canvas = nullptr;
    eng::Camera* Camera = nullptr;
    LaneCamera* CameraFit = nullptr;

    static GameScene Build(eng::Scene& scene, const GameSceneConfig& config);
    // Reads the tunables and builds.
    static GameScene Build(eng::Scene& scene) { return Build(scene, GameSceneConfig::Load()); }

    // The four UI screens the panel manager holds.
    static const std::vector<std::string>& PanelTags();
};
