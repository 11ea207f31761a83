#include "game/scene/assembly/GameScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsRetry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ui/CanvasPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILayout.h"
#include "engine/physics/CharacterController.h"
#include "game/ai/ChestAi.h"
#include "game/ai/DirectionAngleHelper.h"
#include "game/ai/EnemyBoss.h"
#include "game/ai/EnemyBirth.h"
#include "game/ai/EnemyCreator.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/LaneKeeper.h"
#include "game/ai/PlayerBirth.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/ai/StickmanAiDirectly.h"
#include "game/ai/StickmanTemplates.h"
#include "game/bonus/LuckyRound.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Palette.h"
#include "game/core/GameReset.h"
#include "game/dice/DicePrefabManager.h"
#include "game/dice/DiceTemplates.h"
#include "game/dice/EnemyDiceCache.h"
#include "game/dice/PlayerDiceCache.h"
#include "game/dice/Stickman_Dice.h"
#include "game/flow/AppInit.h"
#include "game/flow/CoroutineMgr.h"
#include "game/obstacles/ObstacleLayoutBuilder.h"
#include "game/progress/CoinEffect.h"
#include "game/progress/CoinTip3D.h"
#include "game/progress/UpgradePositionMgr.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/scene/CloudEffectTemplates.h"
#include "game/scene/SceneBound.h"
#include "game/scene/SceneHelper.h"
#include "game/scene/SceneMgr.h"
#include "game/scene/assembly/LaneCamera.h"
#include "game/stickman/StickmanBuffer.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPrefabMgr.h"
#include "game/services/AdsShowManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameServices.h"
#include "game/services/SimulatedAds.h"
#include "game/services/SimulatedAdsView.h"
#include "game/services/VibrateMgr.h"
#include "game/sound/SoundMgr.h"
#include "game/ui/UIStandInPanel.h"
#include "game/ui/UITagType.h"
#include "game/ui/screens/UIBackKey.h"
#include "game/ui/screens/UIScreens.h"

namespace {

constexpr std::string_view kTag = "scene";
// The defeat line: an enemy past it for half a second loses the level. Drawn as a strip across the
// lane so that whoever watches a level sees how close the enemy came.
constexpr float kEndLineZ = -3;
// The boss's walking speed, units per second: from its stand to the defeat line in about half a
// minute.
constexpr float kBossSpeed = 0.6f;
constexpr float kChestScale = 1.4f;
// The lane's ground and walls: a layer of their own, so that the chest's coins can land on them
// and meet nothing else.
constexpr int kLaneLayer = 13;

// Made before anything of the game, it goes after every object of the scene and every system made
// after it: the game layer's singletons, instances and registries go with their scene, so the next
// game scene in this process starts from a clean game while the saved game carries on.
class GameLayerTeardown final : public eng::SceneSystem {
public:
    explicit GameLayerTeardown(eng::Scene&) {}
    ~GameLayerTeardown() override { GameReset::ResetAll(); }
    GameLayerTeardown(const GameLayerTeardown&) = delete;
    GameLayerTeardown& operator=(const GameLayerTeardown&) = delete;
};

eng::GameObject& Child(eng::Scene& scene, const char* name, eng::GameObject& parent,
                       eng::Vec3 at = {0, 0, 0}) {
    eng::GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

// The ground: one box collider whose top is the lane origin's height (dice roll badly over the
// seams of tiles), with a checker of tiles drawn on it and water all round.
eng::GameObject& BuildGround(eng::Scene& scene, const GameSceneConfig& c, eng::GameObject& lane) {
    auto& art = scene.System<ArtLibrary>();
    const LaneTunables& l = c.Lane;
    const float centreZ = c.CentreZ();

    auto& water = Child(scene, "Water", lane, {0, -0.45f, centreZ});
    water.GetTransform().SetLocalScale(eng::Vec3(l.WaterSize / 200.0f, 1, l.WaterSize / 200.0f));
    water.AddComponent<eng::MeshRenderer>(art.WaterMesh(), art.FlatMaterial());

    auto& ground = Child(scene, "Ground", lane, {0, 0, centreZ});
    ground.SetLayer(kLaneLayer);
    const float outerW = l.Width + 2 * l.WallThickness, outerL = l.Length + 2 * l.WallThickness;
    ground.AddComponent<eng::BoxCollider>(eng::Vec3(outerW, l.GroundThickness, outerL),
                                          eng::Vec3(0, -l.GroundThickness * 0.5f, 0));

    // The lane is a whole number of cells each way, one tile per cell.
    const int nx = static_cast<int>(l.Width), nz = static_cast<int>(l.Length);
    auto& tiles = Child(scene, "Tiles", ground);
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            auto& tile =
                Child(scene, "Tile", tiles,
                      {static_cast<float>(x) - (nx - 1) * 0.5f, 0, static_cast<float>(z) - (nz - 1) * 0.5f});
            tile.AddComponent<eng::MeshRenderer>(art.GroundTile((x + z) % 2 == 1), art.PropMaterial());
        }

    eng::MeshBuilder strip("EndLine");
    strip.SetColor(Palette::Red.WithAlpha(0.55f));
    strip.Box({0, 0.005f, 0}, {1, 0.01f, 0.12f});
    auto& line = Child(scene, "EndLine", lane, {0, 0, kEndLineZ});
    line.GetTransform().SetLocalScale({l.Width, 1, 1});
    line.AddComponent<eng::MeshRenderer>(
        strip.Build(), eng::Material::Make("EndLine", eng::Color::White(), eng::Shading::Transparent));
    return ground;
}

// The four walls, laid out by SceneBound around the lane's inner rectangle. Each wall's collider
// stands WallColliderHeight tall, above the dice hand, while only WallHeight of it is drawn.
void BuildWalls(eng::Scene& scene, const GameSceneConfig& c, eng::GameObject& lane) {
    auto& art = scene.System<ArtLibrary>();
    const LaneTunables& l = c.Lane;
    auto& bounds = Child(scene, "SceneBound", lane, {0, 0, c.CentreZ()});
    auto wall = [&](const char* name, float yaw) {
        auto& w = Child(scene, name, bounds);
        w.SetLayer(kLaneLayer);
        w.GetTransform().SetLocalEulerAngles({0, yaw, 0});
        w.GetTransform().SetLocalScale({1, l.WallColliderHeight, l.WallThickness});
        w.AddComponent<eng::BoxCollider>(eng::Vec3(1, 1, 1), eng::Vec3(0, 0.5f, 0));
        auto& look = Child(scene, "Look", w);
        look.GetTransform().SetLocalScale({1, l.WallHeight / l.WallColliderHeight, 1});
        look.AddComponent<eng::MeshRenderer>(art.WallMesh(), art.PropMaterial());
        return &w;
    };
    auto& bound = bounds.AddComponent<SceneBound>();
    // Side walls are turned so that their length, their own x, runs along the lane.
    bound.BoundRight = wall("BoundRight", 90);
    bound.BoundLeft = wall("BoundLeft", 90);
    bound.BoundUp = wall("BoundUp", 0);
    bound.BoundDown = wall("BoundDown", 0);
    // One cell per unit of lane and no gap: the walls' inner faces frame the lane exactly.
    bound.XItems = static_cast<int32_t>(l.Width);
    bound.YItems = static_cast<int32_t>(l.Length);
    bound.ItemLength = 1;
    bound.Space = 0;
    bound.SetBoundPos();
}

eng::GameObject& Stand(eng::Scene& scene, const char* name, eng::GameObject& parent, eng::Vec3 at, float yaw,
                       float scale, const eng::MaterialPtr& material) {
    auto& art = scene.System<ArtLibrary>();
    auto& stand = Child(scene, name, parent, at);
    stand.GetTransform().SetLocalEulerAngles({0, yaw, 0});
    stand.GetTransform().SetLocalScale(eng::Vec3(scale));
    stand.AddComponent<eng::MeshRenderer>(art.StandMesh(), material);
    return stand;
}

// The player's side: the spawner with its stands spread across the lane at the player's end, each
// with the ring that fills towards the next spawn (one material, "FillMat", for all of them).
void BuildPlayerSide(eng::Scene& scene, const GameSceneConfig& c, eng::GameObject& lane, GameScene& out) {
    auto& art = scene.System<ArtLibrary>();
    const StandTunables& p = c.PlayerBirth;
    out.PlayerSide = &Child(scene, "PlayerSide", lane);
    out.PlayerBirthObj = &Child(scene, "PlayerBirth", *out.PlayerSide, p.Position);
    const eng::MaterialPtr fill = ArtLibrary::MakeFillMaterial("FillMat", Palette::Yellow, 0);
    for (int i = 0; i < p.Count; ++i) {
        // Where the spawner puts three stands: the middle one, then left and right of it.
        const float k = static_cast<float>((i + 1) / 2) * (i % 2 == 1 ? -1.0f : 1.0f);
        const eng::Vec3 at = p.Position + eng::Vec3(k * p.SpaceLength / 3, 0, 0);
        auto& stand =
            Stand(scene, "PlayerStand", *out.PlayerSide, at, 0, p.StandScale, art.StandMaterial("Blue"));
        auto& ring = Child(scene, "FillRing", stand, {0, 0.1f, 0});
        ring.GetTransform().SetLocalScale(eng::Vec3(1.5f));
        ring.AddComponent<eng::MeshRenderer>(art.ProgressRingMesh(), fill);
        out.PlayerStands.push_back(&stand);
    }
    auto& birth = out.PlayerBirthObj->AddComponent<PlayerBirth>();
    birth.BirthStand = out.PlayerStands;
    birth.SpaceLength = p.SpaceLength;
    birth.FillMat = fill;
}

// The enemy's side: its spawner and the stands it releases groups from, facing down the lane; the
// spawner lays them out and colours them per level.
void BuildEnemySide(eng::Scene& scene, const GameSceneConfig& c, eng::GameObject& lane, GameScene& out) {
    auto& art = scene.System<ArtLibrary>();
    const StandTunables& e = c.EnemyBirth;
    out.EnemySide = &Child(scene, "EnemySide", lane);
    out.EnemyBirthObj = &Child(scene, "EnemyBirth", *out.EnemySide, e.Position);
    auto& birth = out.EnemyBirthObj->AddComponent<EnemyBirth>();
    birth.SpaceLength = e.SpaceLength;
    for (std::string_view colour : {"Red", "Yellow", "Green"})
        birth.StandMats.push_back(art.StandMaterial(colour));
    for (int i = 0; i < e.Count; ++i) {
        // Until the spawner places them: two rows of three, the first nearer the player.
        const int row = i / 3, col = i % 3;
        const float k = static_cast<float>((col + 1) / 2) * (col % 2 == 1 ? 1.0f : -1.0f);
        const eng::Vec3 at = e.Position + eng::Vec3(k * e.SpaceLength, 0, row == 0 ? -2.5f : 2.5f);
        eng::GameObject& stand =
            Stand(scene, "EnemyCreator", *out.EnemySide, at, 180, e.StandScale, art.StandMaterial("Red"));
        auto& creator = stand.AddComponent<EnemyCreator>();
        creator.StandRender = stand.GetComponent<eng::MeshRenderer>();
        birth.EnemyCreators.push_back(&creator);
        out.EnemyStands.push_back(&stand);
    }
}

// The crowd: the unit templates of every size class (from the tunables' class table) and the
// four team materials handed to the creator, the pool, both registries, the steering helper and the
// cloud puffs, one template per team colour.
void BuildCrowd(eng::Scene& scene, const GameSceneConfig& c, GameScene& out) {
    StickmanTemplatesDef def = StickmanTemplates::DefaultDef();
    auto take = [](StickmanClassDef& d, const UnitClassTunables* u) {
        if (!u) return;
        d.scale = u->Scale;
        d.radius = u->Radius;
        d.height = u->Height;
        d.moveSpeed = u->MoveSpeed;
        d.moveRate = u->MoveRate;
    };
    for (StickmanClassDef& d : def.enemies) take(d, c.EnemyClass(d.sizeClass));
    take(def.player, c.PlayerClass(def.player.sizeClass));
    // A fighter acts on the units and the hazards it touches, never on the lane: the ground under
    // it and the walls beside it are not reported to it at every step.
    def.heardLayers = ~eng::LayerBit(kLaneLayer);
    // A thrown die can finish a big enemy at its last blood.
    def.onEnemyBuilt = [](eng::GameObject& unit) {
        if (StickmanAiDirectly* big = unit.GetComponent<StickmanAiDirectly>())
            unit.AddComponent<Stickman_Dice>().HitedByDice = [big] { big->HitedByDice(); };
    };
    StickmanTemplates::Register(scene, def);

    auto& creator = scene.CreateObject("StickmanCreator").AddComponent<StickmanCreator>();
    creator.StickmanContent = out.StickmanContent;
    // The walls' inner faces frame the lane's width about the container's x = 0 (BuildWalls).
    creator.StickmanGroup.LaneWidth = c.Lane.Width;
    LaneKeeper::SetLane(c.Lane.Width * 0.5f, c.Lane.BackZ, c.FrontZ());
    StickmanTemplates::Configure(scene, *out.Templates, creator, def);
    scene.CreateObject("StickmanBuffer").AddComponent<StickmanBuffer>();
    scene.CreateObject("PlayerQueueMgr").AddComponent<PlayerQueueMgr>();
    scene.CreateObject("EnemyQueueMgr").AddComponent<EnemyQueueMgr>();
    scene.CreateObject("DirectionAngleHelper").AddComponent<DirectionAngleHelper>();

    CloudEffectTemplates::Register(scene.GetTemplates());
    auto& puffs = scene.CreateObject("CloudEffectMgr").AddComponent<CloudEffectMgr>();
    puffs.EffectPrefab = CloudEffectTemplates::MakeTemplateList(scene, *out.Templates);
    // A burst of removals plays a handful of puffs of one colour at once.
    puffs.Warm(8);
}

// The boss level's opponent: the stand at the far end of the lane and the boss on it, hidden until a
// boss level is played, in one of the three enemy colours (the stand in the matching one).
void BuildBoss(eng::Scene& scene, const GameSceneConfig& c, eng::GameObject& lane, GameScene& out) {
    auto& art = scene.System<ArtLibrary>();
    const StandTunables& e = c.EnemyBirth;
    eng::GameObject& side = Child(scene, "BossSide", lane);
    eng::GameObject& stand = Stand(scene, "BossStand", side, e.Position, 180, e.StandScale * 1.6f, art.StandMaterial("Red"));
    stand.SetActive(false);

    StickmanClassDef cls = StickmanTemplates::DefaultDef().enemies.back();
    if (const UnitClassTunables* u = c.EnemyClass(cls.sizeClass)) {
        cls.scale = u->Scale;
        cls.radius = u->Radius;
        cls.height = u->Height;
    }
    // Slower than any wave, so that the fight lasts while the crowd grows to meet it.
    cls.moveSpeed = kBossSpeed;
    eng::GameObject& unit = StickmanTemplates::BuildBoss(scene, out.StickmanContent, cls);
    StickmanInfo* info = unit.GetComponent<StickmanInfo>();
    info->EnableRecycle = false;
    unit.SetActive(false);

    auto& boss = side.AddComponent<EnemyBoss>();
    boss.Stand = &stand;
    boss.StandRender = stand.GetComponent<eng::MeshRenderer>();
    boss.BossInfo = info;
    for (std::string_view colour : {"Red", "Yellow", "Green"})
        boss.BossAndStandMatsInfo.push_back(
            {art.StandMaterial(colour), art.StickmanMaterial(colour), std::string(colour)});
    out.Boss = &boss;
}

// The chest level's target: the chest at the far end of the lane, facing the player, and the coins
// it throws up when hit. Shown with the chest-level props only.
void BuildChest(eng::Scene& scene, const GameSceneConfig& c, GameScene& out) {
    auto& art = scene.System<ArtLibrary>();
    eng::GameObject& chest = Child(scene, "Chest", *out.ChestSide, c.EnemyBirth.Position);
    chest.GetTransform().SetLocalScale(eng::Vec3(kChestScale));
    chest.AddComponent<eng::MeshRenderer>(art.ChestMesh(), art.PropMaterial()).SetBlobShadow(0.8f);
    // A controller, as every fighter has, so a player unit walking into it knows what it met.
    chest.AddComponent<eng::CharacterController>(
        eng::CharacterControllerDef{.radius = 0.55f, .height = 1.0f, .center = {0, 0.5f, 0}});
    auto& ai = chest.AddComponent<ChestAi>();

    auto& coins = Child(scene, "CoinEffect", *out.ChestSide).AddComponent<CoinEffect>();
    coins.CoinMesh = art.CoinMesh();
    coins.CoinMaterial = art.PropMaterial();
    // The chest stands near the top of the screen: a gentler throw keeps its coins in sight.
    coins.Speed = 6;
    coins.CoinScale = 0.5f;
    coins.GroundLayer = kLaneLayer;
    ai.Effect = &coins;
    out.Chest = &ai;
}

// The die catalogue, the player's hand and the enemy's dice pool (the lucky die's is on the bonus
// floor), their templates built once under the inactive holder.
void BuildDice(eng::Scene& scene, const GameSceneConfig& c, eng::GameObject& lane, GameScene& out) {
    DiceTemplates::Register(scene.GetTemplates());
    eng::GameObject& holder = *out.Templates;
    eng::GameObject* player = DiceTemplates::MakeTemplateObject(scene, DiceTemplates::PlayerDice, holder);

    auto& catalogue = scene.CreateObject("DicePrefabManager").AddComponent<DicePrefabManager>();
    for (std::string_view name : DiceTemplates::Catalogue)
        if (eng::GameObject* t = DiceTemplates::MakeTemplateObject(scene, name, holder))
            catalogue.DicePrefabs.push_back(t);

    out.DiceHand = &Child(scene, "DiceHand", lane, c.DiceHand);
    out.DiceHand->AddComponent<PlayerDiceCache>().Dice = player;
    Child(scene, "EnemyDice", lane, {0, c.DiceHand.y, c.EnemyBirth.Position.z})
        .AddComponent<EnemyDiceCache>();
}

eng::Camera& BuildCamera(eng::Scene& scene, const GameSceneConfig& c, GameScene& out) {
    const CameraTunables& t = c.Camera;
    auto& obj = scene.CreateObject("Main Camera");
    obj.SetTag("MainCamera");
    obj.GetTransform().SetPosition(t.Position);
    obj.GetTransform().LookAt(t.LookAt);
    auto& cam = obj.AddComponent<eng::Camera>();
    cam.SetClipPlanes(t.NearClip, t.FarClip);
    cam.SetBackgroundColor(c.Colors.Sky);

    auto& fit = obj.AddComponent<LaneCamera>();
    fit.SideMargin = t.SideMargin;
    fit.TopMargin = t.TopMargin;
    fit.BottomMargin = t.BottomMargin;
    const LaneTunables& l = c.Lane;
    const float x = l.Width * 0.5f + l.WallThickness;
    const float nearZ = l.BackZ - l.WallThickness, farZ = c.FrontZ() + l.WallThickness;
    for (float sx : {-x, x}) {
        fit.FitPoints.push_back({sx, 0, nearZ});
        fit.FitPoints.push_back({sx, l.WallHeight, nearZ});
        fit.FitPoints.push_back({sx, 0, farZ});
        fit.FitPoints.push_back({sx, std::max(t.FarHeight, l.WallHeight), farZ});
    }
    fit.Fit(cam.Aspect());
    out.CameraFit = &fit;
    return cam;
}

// The canvas, the input mask, the panels' templates and the panel manager, which shows the start
// screen on the first frame. Screens whose own class is not written yet get a stand-in that shows
// their layout.
// The points the start screen lays its upgrade items out over.
void BuildUpgradeAnchors(eng::Scene& scene, const GameSceneConfig& c, eng::GameObject& lane) {
    const UpgradeAnchorTunables& a = c.UpgradeAnchors;
    eng::GameObject& holder = Child(scene, "UpgradeAnchors", lane);
    auto& anchors = holder.AddComponent<UpgradePositionMgr>();
    const std::pair<UpgradePositionType, eng::Vec3> points[] = {
        {UpgradePositionType::DicePosition, a.Dice},
        {UpgradePositionType::PlayerBirth_0, a.PlayerBirth_0},
        {UpgradePositionType::PlayerBirth_1, a.PlayerBirth_1},
        {UpgradePositionType::PlayerBirth_2, a.PlayerBirth_2},
    };
    for (const auto& [type, at] : points)
        anchors.UpgradePositions.push_back({&Child(scene, "UpgradeAnchor", holder, at), type});
}

void BuildUi(eng::Scene& scene, GameScene& out) {
    // The labels measure their text against the font: bake it with the scene, not on the first frame
    // of play that lays a label out (a hitch of some 18 M instructions there).
    eng::Font::Default();
    UIScreens::Install(scene);
    eng::CanvasPainter::Install(scene);
    scene.System<eng::EventSystem>();
    out.Canvas = eng::UILayout::Build(scene, "UI/UICanvas", nullptr);
    if (!out.Canvas) {
        // Without its layout the canvas is a bare one; the screens still build on it.
        eng::DevLog::Error(kTag, "UI/UICanvas: the canvas layout did not build; using a bare canvas");
        out.Canvas = &scene.CreateObject("Canvas");
        out.Canvas->AddComponent<eng::Canvas>();
        out.Canvas->AddComponent<eng::GraphicRaycaster>();
    }
    eng::UILayout::Build(scene, "UI/UIMask", out.Canvas);
    std::vector<std::string> layouts;
    for (const std::string& tag : GameScene::PanelTags()) layouts.push_back("UI/" + tag);
    UIPrefabMgr::Create(scene, nullptr, layouts);
    UIStandInPanel::RegisterWhereMissing(GameScene::PanelTags());
    scene.CreateObject("UIManager")
        .AddComponent<UIManager>(UIManagerDef{.MultiTouchEnabled = false,
                                              .ShowPreUI = true,
                                              .Target2DCanvas = out.Canvas,
                                              .ShowCamera = out.Camera});
    // The lucky round after a boss win: its floor away from the lane, its panel over the screens.
    LuckyRound::Build(scene, *out.Templates, *out.Canvas);
    // The phone's back button: from play to the start screen, from there to the phone's home screen.
    scene.CreateObject("BackKey").AddComponent<UIBackKey>();
    // Unsaved progress is retried every few seconds, and the player is told while it waits.
    scene.CreateObject("SettingsRetry").AddComponent<eng::SettingsRetry>();
    SaveNotice::Build(scene);
}

}  // namespace

const std::vector<std::string>& GameScene::PanelTags() {
    static const std::vector<std::string> tags = {UITagType::UIStart, UITagType::UIPlay, UITagType::UIFinish,
                                                  UITagType::UIFailed};
    return tags;
}

GameScene GameScene::Build(eng::Scene& scene, const GameSceneConfig& config) {
    GameScene out;
    out.Config = config;
    const GameSceneConfig& c = out.Config;
    scene.System<GameLayerTeardown>();

    auto& world = scene.System<eng::RenderWorld>();
    world.Light().direction = glm::normalize(c.Light.Direction);
    world.Light().fogStart = c.Light.FogStart;
    world.Light().fogEnd = c.Light.FogEnd;
    scene.System<eng::PhysicsWorld>();

    scene.CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
    out.Templates = &scene.CreateObject("Templates");
    out.Templates->SetActive(false);

    // The lane origin: SceneMgr publishes its place and axes when it is made.
    out.Lane = &scene.CreateObject("Lane");
    out.Lane->AddComponent<SceneMgr>();
    out.Ground = &BuildGround(scene, c, *out.Lane);
    BuildWalls(scene, c, *out.Lane);
    out.StickmanContent = &Child(scene, "StickmanContent", *out.Lane);
    BuildPlayerSide(scene, c, *out.Lane, out);
    BuildEnemySide(scene, c, *out.Lane, out);
    out.ChestSide = &Child(scene, "ChestSide", *out.Lane);
    out.ChestSide->SetActive(false);
    BuildChest(scene, c, out);
    auto& helper = scene.CreateObject("SceneHelper").AddComponent<SceneHelper>();
    helper.EnemyObjs = {out.EnemySide};
    helper.ChestObjs = {out.ChestSide};

    BuildCrowd(scene, c, out);
    BuildBoss(scene, c, *out.Lane, out);
    // The even levels' obstacle layouts, from their data files, kept to the lane's inner rectangle.
    const ObstacleLane obstacleLane{.Width = c.Lane.Width, .MinZ = c.Lane.BackZ, .MaxZ = c.FrontZ()};
    ObstacleLayouts::Build(scene, *out.Lane, ObstacleLayouts::Load(obstacleLane));

    BuildDice(scene, c, *out.Lane, out);
    out.Camera = &BuildCamera(scene, c, out);
    BuildUpgradeAnchors(scene, c, *out.Lane);
    BuildUi(scene, out);
    // The chest's coin count floats on the screen's canvas, under the panels.
    if (out.Chest && out.Canvas)
        out.Chest->CoinTip3D = &CoinTip3D::Build(scene, *out.Canvas, out.Chest->GetGameObject());
    out.Thrower = DiceThrowerAssembly::Build(scene, DiceThrowerDef{.Hand = out.DiceHand,
                                                                   .Canvas = out.Canvas,
                                                                   .VerSpeed = c.Throw.VerSpeed,
                                                                   .HorSpeed = c.Throw.HorSpeed,
                                                                   .DisRate = c.Throw.DisRate});
    // The haptic pulses, the sounds and the first analytics service, before the start-up that plays.
    scene.CreateObject("VibrateMgr").AddComponent<VibrateMgr>();
    scene.CreateObject("SoundMgr").AddComponent<SoundMgr>();
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    // The ads start loading as the scene comes up; the simulated network draws over the screens.
    scene.CreateObject("AdsShowManager").AddComponent<AdsShowManager>();
    if (auto* simulated = dynamic_cast<SimulatedAds*>(&GameServices::Ads())) SimulatedAdsView::Add(scene, *simulated);
    // Start-up: reads the upgrade table now and sets up the saved level on the first frame.
    scene.CreateObject("AppInit").AddComponent<AppInit>();
    return out;
}
