/*
 * Builds a lane of five boxes under one root object, sized and layered by the definition it is
 * given. The returned struct holds a copy of that definition and plain pointers to the objects,
 * which the scene creates.
 */
#include "engine/physics/LaneTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"

namespace eng {

namespace {
GameObject* Slab(Scene& scene, GameObject& parent, const char* name, Vec3 position, Vec3 size, int layer) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.SetLayer(layer);
    o.GetTransform().SetLocalPosition(position);
    o.AddComponent<BoxCollider>(size);
    return &o;
}
}  // namespace

LaneTestScene LaneTestScene::Build(Scene& scene, const LaneTestSceneDef& def) {
    LaneTestScene lane;
    lane.def = def;
    lane.root = &scene.CreateObject("LaneTest");
    const float w = def.width, l = def.length, h = def.wallHeight, t = def.wallThickness;
    lane.ground = Slab(scene, *lane.root, "Ground", {0, -def.groundThickness * 0.5f, 0},
                       {w, def.groundThickness, l}, def.groundLayer);
    // With the default width 10 and thickness 0.5 the centre is at x = -5.25, so the inner face
    // lies on the ground's edge at -5. The extra 2 * t of length closes the corners, since the end
    // walls are only w wide.
    lane.leftWall =
        Slab(scene, *lane.root, "LeftWall", {-(w + t) * 0.5f, h * 0.5f, 0}, {t, h, l + 2 * t}, def.wallLayer);
    lane.rightWall =
        Slab(scene, *lane.root, "RightWall", {(w + t) * 0.5f, h * 0.5f, 0}, {t, h, l + 2 * t}, def.wallLayer);
    lane.backWall =
        Slab(scene, *lane.root, "BackWall", {0, h * 0.5f, -(l + t) * 0.5f}, {w, h, t}, def.wallLayer);
    lane.frontWall =
        Slab(scene, *lane.root, "FrontWall", {0, h * 0.5f, (l + t) * 0.5f}, {w, h, t}, def.wallLayer);
    return lane;
}

}  // namespace eng
