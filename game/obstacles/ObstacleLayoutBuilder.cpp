/*
 * Turns checked layouts into scene objects. Build makes the holder with its ObstacleSceneMgr, then
 * one inactive object per layout, which BuildObstacle fills. Each obstacle is a chain of objects:
 * the outer one holds the place and yaw, the body under it carries the collider and motion, and
 * the visible meshes hang under the body. Position and Size are indexed without a check, so the
 * obstacles must have passed ObstacleLayouts::Problem, as those from Load have.
 */
#include "game/obstacles/ObstacleLayoutBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/obstacles/ObstacleArt.h"
#include "game/obstacles/ObstacleMove.h"
#include "game/obstacles/ObstacleMoveY.h"
#include "game/obstacles/ObstacleSceneMgr.h"
#include "game/obstacles/OsbtacleRotate.h"

namespace ObstacleLayouts {

namespace {

// One mesh of each kind, made once per Build and shared by all its obstacles; size comes from the
// scale of the object that shows it.
struct Looks {
    eng::MeshPtr slider = ObstacleArt::Slider();
    eng::MeshPtr lift = ObstacleArt::Lift();
    eng::MeshPtr turner = ObstacleArt::Turner();
    eng::MeshPtr block = ObstacleArt::Block();
    eng::MeshPtr hub = ObstacleArt::Hub();
};

void BuildObstacle(eng::Scene& scene, eng::GameObject& layout, const ObstacleDef& d, const Looks& looks,
                   const eng::MaterialPtr& material) {
    const eng::Vec3 size(d.Size[0], d.Size[1], d.Size[2]);
    eng::GameObject& place = scene.CreateObject("Obstacle", &layout);
    // Place and yaw belong on this outer object, because the motions overwrite the body's own
    // local position or rotation. The yaw here also turns the axis a slider runs along.
    place.GetTransform().SetLocalPosition({d.Position[0], 0, d.Position[1]});
    place.GetTransform().SetLocalEulerAngles({0, d.Yaw, 0});

    const bool moves = d.ObstacleMove.Present || d.ObstacleMoveY.Present || d.OsbtacleRotate.Present;
    const char* name = d.ObstacleMove.Present     ? "Slider"
                       : d.ObstacleMoveY.Present  ? "Lift"
                       : d.OsbtacleRotate.Present ? "Turner"
                                                  : "Block";
    eng::GameObject& body = scene.CreateObject(name, &place);
    // Raised by half its height so that it stands on the body's origin: a height of 1.1 puts its
    // centre at 0.55.
    body.AddComponent<eng::BoxCollider>(size, eng::Vec3(0, size.y * 0.5f, 0));
    if (moves)
        // Friction and bounce of 1, as static geometry has, so the die's own settings decide.
        body.AddComponent<eng::Rigidbody>(
            eng::RigidbodyDef{.friction = 1, .restitution = 1, .useGravity = false, .isKinematic = true});
    const eng::MeshPtr* mesh = &looks.block;
    if (d.ObstacleMove.Present) {
        auto& m = body.AddComponent<ObstacleMove>();
        m.MoveDistance = d.ObstacleMove.MoveDistance;
        m.MoveStep = d.ObstacleMove.MoveStep;
        m.StartMoveDir = d.ObstacleMove.StartMoveDir;
        mesh = &looks.slider;
    } else if (d.ObstacleMoveY.Present) {
        const ObstacleMoveYDef& def = d.ObstacleMoveY;
        // Must be in place before the layout is first switched on, since ObstacleMoveY takes the
        // position it finds in Awake as the one to return to.
        body.GetTransform().SetLocalPosition({0, def.StartY.empty() ? def.HighY : def.StartY[0], 0});
        auto& m = body.AddComponent<ObstacleMoveY>();
        m.HighY = def.HighY;
        m.LowY = def.LowY;
        m.HighStaySpace = def.HighStaySpace;
        m.LowStaySpace = def.LowStaySpace;
        mesh = &looks.lift;
    } else if (d.OsbtacleRotate.Present) {
        body.AddComponent<OsbtacleRotate>().RotateStep = d.OsbtacleRotate.RotateStep;
        mesh = &looks.turner;
        // The hub it turns on, round whatever the bar's size.
        const float r = std::min(0.5f * std::min(size.x, 0.7f), std::max(size.z * 0.8f, 0.2f));
        // A bar of 2.6 by 0.9 by 0.35 gets r = min(0.35, 0.28) = 0.28. The hub mesh has radius
        // 0.5, hence the scale of 2 * r, and it stands 0.12 higher than the bar.
        eng::GameObject& hub = scene.CreateObject("Hub", &body);
        hub.GetTransform().SetLocalScale({2 * r, size.y + 0.12f, 2 * r});
        hub.AddComponent<eng::MeshRenderer>(looks.hub, material);
    }
    // The scale sits on a child of its own; on the body it would stretch the hub as well. The mesh
    // is a unit block standing on y = 0, so the scale is the size itself.
    eng::GameObject& look = scene.CreateObject("Look", &body);
    look.GetTransform().SetLocalScale(size);
    look.AddComponent<eng::MeshRenderer>(*mesh, material);
}

}  // namespace

ObstacleSceneMgr& Build(eng::Scene& scene, eng::GameObject& parent,
                        const std::vector<ObstacleLayout>& layouts) {
    eng::GameObject& holder = scene.CreateObject("ObstacleLayouts", &parent);
    auto& mgr = holder.AddComponent<ObstacleSceneMgr>();
    const Looks looks;
    const eng::MaterialPtr& material = scene.System<ArtLibrary>().PropMaterial();
    for (size_t i = 0; i < layouts.size(); ++i) {
        eng::GameObject& layout = scene.CreateObject("ObstacleLayout" + std::to_string(i), &holder);
        // Off while it is filled: each motion wakes with its settings in, when its layout is shown.
        layout.SetActive(false);
        for (const ObstacleDef& d : layouts[i].Obstacles) BuildObstacle(scene, layout, d, looks, material);
        // Added in the order of `layouts`, so ShowScene takes the same index.
        mgr.Scenes.push_back(&layout);
    }
    return mgr;
}

}  // namespace ObstacleLayouts
