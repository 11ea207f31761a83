#include "game/bonus/BonusArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Palette.h"
#include "game/bonus/AreaPoint.h"
#include "game/bonus/BonusScene.h"
#include "game/bonus/BonusSceneCamera.h"
#include "game/bonus/SceneObstacles.h"
#include "game/dice/DiceTemplates.h"
#include "game/dice/LuckyDiceCache.h"
#include "game/scene/SceneBottom.h"
#include "game/scene/SceneBound.h"

namespace {

constexpr float kBoundHeight = 1.0f;
constexpr float kBoundThickness = 0.3f;
// Walls between groups: low enough that a die sees over them, high enough to stop a rolling one.
constexpr float kInnerWallHeight = 0.36f;
constexpr float kInnerWallThickness = 0.08f;

eng::GameObject& Child(eng::Scene& scene, const char* name, eng::GameObject& parent, eng::Vec3 at = {0, 0, 0}) {
    eng::GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

eng::MeshPtr InnerWallMesh(bool alongX) {
    eng::MeshBuilder b(alongX ? "BonusWallVer" : "BonusWallHor");
    b.SetColor(Palette::WallTrim);
    const eng::Vec3 size = alongX ? eng::Vec3(1 + kInnerWallThickness, kInnerWallHeight, kInnerWallThickness)
                                  : eng::Vec3(kInnerWallThickness, kInnerWallHeight, 1 + kInnerWallThickness);
    b.Box({0, 0, 0}, size);
    return b.Build();
}

eng::MeshPtr CoinPileMesh(int coins) {
    eng::MeshBuilder b("BonusCoins" + std::to_string(coins));
    for (int i = 0; i < coins; ++i) {
        b.SetColor(i % 2 ? Palette::GoldDark : Palette::Gold);
        const float x = 0.12f * static_cast<float>((i % 3) - 1), z = 0.1f * static_cast<float>((i / 3) % 2);
        b.Cylinder({x, 0.05f + 0.09f * static_cast<float>(i / 2), z}, 0.16f, 0.08f, 20);
    }
    return b.Build();
}

// Registers one reward or wall template: a mesh, optionally a box collider of `box`.
void Register(eng::Scene& scene, std::string name, eng::MeshPtr mesh, eng::MaterialPtr material, eng::Vec3 scale,
              eng::Vec3 box = {0, 0, 0}, eng::Vec3 turn = {0, 0, 0}) {
    scene.GetTemplates().Register(name, [=](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& o = s.CreateObject(name, parent);
        eng::GameObject& look = s.CreateObject("Look", &o);
        look.GetTransform().SetLocalScale(scale);
        look.GetTransform().SetLocalEulerAngles(turn);
        look.AddComponent<eng::MeshRenderer>(mesh, material);
        if (box.x > 0) o.AddComponent<eng::BoxCollider>(box, eng::Vec3(0, 0, 0));
        return o;
    });
}

void BuildBound(eng::Scene& scene, eng::GameObject& root, ArtLibrary& art, SceneBound& bound) {
    auto wall = [&](const char* name, float yaw) {
        auto& w = Child(scene, name, root);
        w.GetTransform().SetLocalEulerAngles({0, yaw, 0});
        w.GetTransform().SetLocalScale({1, kBoundHeight, kBoundThickness});
        w.AddComponent<eng::BoxCollider>(eng::Vec3(1, 1, 1), eng::Vec3(0, 0.5f, 0));
        Child(scene, "Look", w).AddComponent<eng::MeshRenderer>(art.WallMesh(), art.PropMaterial());
        return &w;
    };
    bound.BoundRight = wall("BoundRight", 90);
    bound.BoundLeft = wall("BoundLeft", 90);
    bound.BoundUp = wall("BoundUp", 0);
    bound.BoundDown = wall("BoundDown", 0);
}

}  // namespace

BonusArea BonusArea::Build(eng::Scene& scene, eng::GameObject& holder, eng::Vec3 at) {
    auto& art = scene.System<ArtLibrary>();
    // A tile is laid in the floor content's frame, which is turned a quarter about x; its look turns back.
    Register(scene, "BonusTile", art.GroundTile(false), art.PropMaterial(), {1, 1, 1}, {0, 0, 0}, {-90, 0, 0});
    Register(scene, "BonusWallVer", InnerWallMesh(true), art.PropMaterial(), {1, 1, 1},
             {1 + kInnerWallThickness, kInnerWallHeight, kInnerWallThickness});
    Register(scene, "BonusWallHor", InnerWallMesh(false), art.PropMaterial(), {1, 1, 1},
             {kInnerWallThickness, kInnerWallHeight, 1 + kInnerWallThickness});
    Register(scene, "BonusCoinsFew", CoinPileMesh(3), art.PropMaterial(), {1.6f, 1.6f, 1.6f});
    Register(scene, "BonusCoinsPile", CoinPileMesh(9), art.PropMaterial(), {1.6f, 1.6f, 1.6f});
    Register(scene, "BonusChest", art.ChestMesh(), art.PropMaterial(), {0.7f, 0.7f, 0.7f});
    Register(scene, "BonusDie", art.DieMesh(std::string(DiceTemplates::LuckyDice), {1, 2, 3, 4, 5, 6}),
             art.DieMaterial(), {0.5f, 0.5f, 0.5f});
    auto held = [&](const char* name) { return scene.Instantiate(name, &holder); };

    BonusArea a;
    a.Root = &scene.CreateObject("BonusScene");
    a.Root->GetTransform().SetPosition(at);
    eng::GameObject& root = *a.Root;
    // One floor under every layout up to the largest side, its top at the root's height.
    Child(scene, "Floor", root).AddComponent<eng::BoxCollider>(eng::Vec3(40, 1, 40), eng::Vec3(0, -0.5f, 0));

    auto& bound = Child(scene, "SceneBound", root).AddComponent<SceneBound>();
    BuildBound(scene, bound.GetGameObject(), art, bound);

    // Switched on once its parts are set: it lays its own start when enabled.
    auto& bottomObj = Child(scene, "SceneBottom", root);
    bottomObj.SetActive(false);
    auto& tiles = Child(scene, "Tiles", bottomObj);
    // Tiles are laid along the content's −y; turned so that runs along the floor's −z.
    tiles.GetTransform().SetLocalEulerAngles({90, 0, 0});
    auto& bottom = bottomObj.AddComponent<SceneBottom>();
    bottom.BottomContent = tiles;
    bottom.BottomClone = held("BonusTile");
    bottomObj.SetActive(true);

    auto& walls = Child(scene, "SceneObstacles", root).AddComponent<SceneObstacles>();
    walls.Obstacle_Ver = held("BonusWallVer");
    walls.Obstacle_Hor = held("BonusWallHor");

    auto& points = Child(scene, "AreaPoint", root).AddComponent<AreaPoint>();
    int32_t id = 1;
    for (const char* name : {"BonusCoinsFew", "BonusCoinsPile", "BonusChest", "BonusDie"})
        points.RewardsPrefab.push_back({id++, held(name)});

    // A scene of its own (the preview) has no dice yet; the game's has them all.
    if (!scene.GetTemplates().Find(DiceTemplates::LuckyDice)) DiceTemplates::Register(scene.GetTemplates());
    eng::GameObject* luckyTemplate = DiceTemplates::MakeTemplateObject(scene, DiceTemplates::LuckyDice, holder);
    auto& dice = Child(scene, "LuckyDice", root).AddComponent<LuckyDiceCache>();
    dice.DPrefab = luckyTemplate;
    a.Dice = &dice;

    auto& camObj = Child(scene, "BonusCamera", root);
    a.Camera = &camObj.AddComponent<eng::Camera>();
    a.Camera->SetFieldOfView(kCameraFieldOfView);
    a.Camera->SetClipPlanes(0.3f, 200);
    a.Camera->SetDepth(10);
    a.Camera->SetBackgroundColor(Palette::Sky);
    camObj.SetActive(false);
    a.CameraPlace = &root.AddComponent<BonusSceneCamera>();
    a.CameraPlace->CameraTrf = &camObj.GetTransform();

    // Added last, once every part it drives exists and the floor has laid its own start.
    auto& builder = Child(scene, "Layouts", root);
    builder.SetActive(false);
    a.Scene = &builder.AddComponent<BonusScene>();
    a.Scene->BoundMgr = &bound;
    a.Scene->BottomMgr = &bottom;
    a.Scene->ObstaclesMgr = &walls;
    a.Scene->AreaPoint = &points;
    builder.SetActive(true);
    return a;
}

void BonusArea::Show(size_t index) const {
    if (!Scene || index >= Scene->AreaGroups.size()) return;
    Root->SetActive(true);
    // Switching the floor on lays its own start; the layout goes over it.
    const AreaGroups& ag = Scene->AreaGroups[index];
    Scene->Init(ag);
    Camera->GetGameObject().SetActive(true);
    CameraPlace->SetCameraPositionInScene(ag.Width, ag.Height);
    Camera->GetTransform().LookAt(Root->GetTransform().Position());
}

void BonusArea::Hide() const {
    if (Camera) Camera->GetGameObject().SetActive(false);
    if (Root) Root->SetActive(false);
}
