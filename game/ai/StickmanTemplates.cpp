/*
 * Builds the crowd's units from a table of class values. Register stores one build function per
 * class in the scene's registry, and Configure later instantiates each class by the same name and
 * hands the results to the creator, so Register has to run first. Both sides and the boss get
 * their root and body from BuildFigure; the caller then adds the behaviour, and Walks links it to
 * the controller and sets its speeds.
 */
#include "game/ai/StickmanTemplates.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/EnemyAi.h"
#include "game/ai/FailedListener.h"
#include "game/ai/StickmanAiBoss.h"
#include "game/ai/StickmanAiDirectly.h"
#include "game/art/FaceCamera.h"
#include "game/art/Palette.h"
#include "game/ai/PlayerAi.h"
#include "game/art/ArtLibrary.h"
#include "game/art/StickmanArt.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanColor.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanHelper.h"
#include "game/stickman/StickmanInfo.h"

namespace StickmanTemplates {
namespace {

std::shared_ptr<const eng::AnimatorController> Controller() {
    // Made on the first call and shared by every Animator built here. The transitions lead to
    // idle, run and cheer but none leads to walk, so no trigger brings a unit back to walking once
    // it has left that state.
    static const auto controller = eng::AnimatorController::Make({
        .name = "Stickman",
        .parameters = {{.name = "Idle", .trigger = true},
                       {.name = "GoHead", .trigger = true},
                       {.name = "CheerUp", .trigger = true}},
        .states = {{.name = "walk", .length = 0.9f},
                   {.name = "idle", .length = 2.0f},
                   {.name = "run", .length = 0.55f},
                   {.name = "cheer", .length = 1.1f}},
        .transitions = {{.to = "idle", .trigger = "Idle"},
                        {.to = "run", .trigger = "GoHead"},
                        {.to = "cheer", .trigger = "CheerUp"}},
    });
    return controller;
}

// The figure every unit shares: its record, controller, animated body and side. The caller adds
// the behaviour.
eng::GameObject& BuildFigure(eng::Scene& scene, eng::GameObject* parent, std::string_view name, StickmanType side,
                             const StickmanClassDef& c, const StickmanTemplatesDef& def,
                             const eng::MaterialPtr& material, const eng::MeshPtr& mesh) {
    ArtLibrary& art = scene.System<ArtLibrary>();
    eng::GameObject& root = scene.CreateObject(std::string(name), parent);
    root.SetLayer(def.layer);
    root.GetTransform().SetLocalScale(eng::Vec3(c.scale));
    auto& info = root.AddComponent<StickmanInfo>();
    // The centre sits at half the height, so the controller's lower end is level with the root's
    // origin, at the feet: a height of 1 puts the centre at 0.5.
    auto& cc = root.AddComponent<eng::CharacterController>(
        eng::CharacterControllerDef{.radius = c.radius,
                                    .height = c.height,
                                    .center = {0, c.height * 0.5f, 0},
                                    .reportedLayers = def.heardLayers});

    eng::GameObject& body = scene.CreateObject("Body", &root);
    body.SetLayer(def.layer);
    auto& animator = body.AddComponent<eng::Animator>(Controller());
    auto& look = body.AddComponent<eng::SkinnedMeshRenderer>(mesh, art.StickmanRig(), material);
    look.SetBlobShadow(def.blobShadow);

    // The record takes the addresses of the components made above, so it can be filled only once
    // the controller, the animator and the renderer exist.
    info.StickmanRender = &look;
    info.Controller = &cc;
    info.StickmanAnimator = &animator;
    info.StickmanId = c.sizeClass;
    info.StickmanType = side;
    return root;
}

// Expects a behaviour already added to a root from BuildFigure, because it looks the controller up
// on the behaviour's own object.
void Walks(StickmanAi& ai, const StickmanClassDef& c) {
    ai.CController = ai.GetGameObject().GetComponent<eng::CharacterController>();
    ai.MoveSpeed = c.moveSpeed;
    ai.MoveRate = c.moveRate;
}

// Runs each time a template is instantiated, not at registration. The size class serves both as
// the object's name and as the key for its blood.
eng::GameObject& Build(eng::Scene& scene, eng::GameObject* parent, StickmanType side,
                       const StickmanClassDef& c, const StickmanTemplatesDef& def,
                       const eng::MaterialPtr& material) {
    eng::GameObject& root = BuildFigure(scene, parent, c.sizeClass, side, c, def, material,
                                        scene.System<ArtLibrary>().StickmanMesh());
    StickmanAi* ai = nullptr;
    if (side == StickmanType::Player) {
        ai = &root.AddComponent<PlayerAi>();
    } else {
        // A class of several blood is a direct attacker with that blood, so that the registry's sum
        // and the waves' weighing of a group agree; it shrinks down to the player's size.
        const int32_t blood = StickmanHelper::Instance().GetStickmanBlood(c.sizeClass);
        if (blood > 1) {
            auto& big = root.AddComponent<StickmanAiDirectly>();
            big.EnemyBlood = blood;
            // The min stops a class smaller than the player from growing when it is hit. With a
            // player scale of 0.6 and a class scale of 0.5, MinScale becomes 0.5 and the shrink
            // per hit is zero.
            big.MinScale = std::min(def.player.scale, c.scale);
            ai = &big;
        } else {
            ai = &root.AddComponent<EnemyAi>();
        }
        root.AddComponent<FailedListener>().StayTime = def.stayTime;
        // The hook finds the behaviour and the listener in place, but Walks has not run yet: a
        // controller or speed it sets on the behaviour is overwritten below.
        if (def.onEnemyBuilt) def.onEnemyBuilt(root);
    }
    Walks(*ai, c);
    return root;
}

void RegisterOne(eng::Scene& scene, StickmanType side, const StickmanClassDef& c,
                 const StickmanTemplatesDef& def) {
    ArtLibrary& art = scene.System<ArtLibrary>();
    // Fetched once at registration and held by the builder, so all units of this template draw
    // with the same material.
    const eng::MaterialPtr material =
        art.StickmanMaterial(side == StickmanType::Player ? StickmanColor::Blue() : StickmanColor::Red());
    // Everything is captured by value because the registry keeps the builder after this call
    // returns, while def may be a temporary made by the default argument of Register.
    scene.GetTemplates().Register(
        StickmanCreator::TemplateName(side, c.sizeClass),
        [side, c, def, material](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
            return Build(s, parent, side, c, def, material);
        });
}

// Walking speeds fall with size: the big ones lumber, so a wave spreads out as it comes.
constexpr float kEnemySpeed[9] = {1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 0.95f, 0.9f};

}  // namespace

StickmanTemplatesDef DefaultDef() {
    StickmanTemplatesDef def;
    // One index reads both lists, so kEnemySpeed must follow the order of All, and a tenth class
    // needs a tenth speed. Radius, height and move rate are not set here and keep the defaults of
    // StickmanClassDef.
    for (size_t i = 0; i < StickManPrefabType::All.size(); ++i) {
        const std::string_view cls = StickManPrefabType::All[i];
        def.enemies.push_back({.sizeClass = std::string(cls),
                               .scale = StickmanArt::ScaleFor(cls),
                               .moveSpeed = kEnemySpeed[i]});
    }
    def.player = {.sizeClass = std::string(StickManPrefabType::Stickman_x1_5),
                  .scale = StickmanArt::ScaleFor(StickManPrefabType::Stickman_x1_5),
                  .moveSpeed = 2.0f};
    return def;
}

// The side is part of each template name, so the player's class may have the same size class as an
// enemy without the two names clashing.
void Register(eng::Scene& scene, const StickmanTemplatesDef& def) {
    for (const StickmanClassDef& c : def.enemies) RegisterOne(scene, StickmanType::Enemy, c, def);
    RegisterOne(scene, StickmanType::Player, def.player, def);
}

// Follows the enemy path of Build, but with a fixed behaviour: no blood is looked up here and
// def.onEnemyBuilt is not called.
eng::GameObject& BuildBoss(eng::Scene& scene, eng::GameObject* parent, const StickmanClassDef& c,
                           const StickmanTemplatesDef& def, float barHeight) {
    ArtLibrary& art = scene.System<ArtLibrary>();
    eng::GameObject& root = BuildFigure(scene, parent, "Boss", StickmanType::Enemy, c, def,
                                        art.StickmanMaterial(StickmanColor::Red()), art.BossMesh());
    root.GetComponent<StickmanInfo>()->StickmanId = c.sizeClass;
    auto& ai = root.AddComponent<StickmanAiBoss>();
    Walks(ai, c);
    root.AddComponent<FailedListener>().StayTime = def.stayTime;

    // The bar over its head, turned to the camera; the red fill shortens over the dark frame.
    eng::GameObject& bar = scene.CreateObject("BloodBar", &root);
    // The bar is a child of the root, so its height grows with the class's scale: 1.35 on a root
    // of scale 2 is 2.7 above the feet.
    bar.GetTransform().SetLocalPosition({0, barHeight, 0});
    bar.AddComponent<FaceCamera>();
    eng::GameObject& frame = scene.CreateObject("Frame", &bar);
    frame.AddComponent<eng::MeshRenderer>(art.BloodBarFrameMesh(), art.FlatMaterial());
    eng::GameObject& fill = scene.CreateObject("BloodImg", &bar);
    // The fill gets a material of its own, starting full at 1, while the frame uses the shared
    // flat one. Changing this fill therefore touches nothing else that is drawn.
    fill.AddComponent<eng::MeshRenderer>(art.BloodBarMesh(), ArtLibrary::MakeFillMaterial("BossBlood", Palette::Blood, 1));
    ai.BloodImgTrf = &fill;
    return root;
}

void Configure(eng::Scene& scene, eng::GameObject& holder, StickmanCreator& creator,
               const StickmanTemplatesDef& def) {
    // A class whose Instantiate returns null is left out without stopping the others. The lists
    // are appended to, not cleared, so a second call with the same creator would add every entry
    // again.
    for (const StickmanClassDef& c : def.enemies)
        if (eng::GameObject* t =
                scene.Instantiate(StickmanCreator::TemplateName(StickmanType::Enemy, c.sizeClass), &holder))
            creator.EnemyPrefabs.push_back(t);
    if (eng::GameObject* t = scene.Instantiate(
            StickmanCreator::TemplateName(StickmanType::Player, def.player.sizeClass), &holder))
        creator.PlayerPrefabs.push_back(t);
    ArtLibrary& art = scene.System<ArtLibrary>();
    // The materials go in the order of kTeamColors: Red, Green, Blue, Yellow.
    for (std::string_view color : ArtLibrary::kTeamColors)
        creator.StickmanMats.push_back(art.StickmanMaterial(color));
    // Comes last, when the enemy, player and material lists are all filled.
    creator.BuildDictionaries();
}

}  // namespace StickmanTemplates
