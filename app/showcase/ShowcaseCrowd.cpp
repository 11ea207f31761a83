// Stickmen: one idle reference unit of each colour, blue players walking and running up the lane,
// enemies of the other colours and several sizes coming down it, and a cheering group at the start.

#include <memory>
#include <string>

#include "app/showcase/ShowcaseParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/StickmanArt.h"

namespace Showcase {

namespace {

std::shared_ptr<const eng::AnimatorController> Controller() {
    static const auto controller = eng::AnimatorController::Make({
        .name = "ShowcaseStickman",
        .parameters = {{.name = "Walk"}, {.name = "Run"}, {.name = "Cheer", .trigger = true}},
        .states = {{.name = "idle", .length = 2.0f},
                   {.name = "walk", .length = 0.9f},
                   {.name = "run", .length = 0.55f},
                   {.name = "cheer", .length = 1.1f},
                   {.name = "attack", .length = 0.6f}},
        .transitions = {{.from = "idle", .to = "walk", .boolName = "Walk"},
                        {.from = "walk", .to = "idle", .boolName = "Walk", .boolValue = false},
                        {.to = "run", .boolName = "Run"},
                        {.to = "cheer", .trigger = "Cheer"}},
    });
    return controller;
}

}  // namespace

void Walker::Update() {
    auto& t = GetTransform();
    eng::Vec3 p = t.Position() + t.Forward() * (speed * GetScene().GetTime().deltaTime);
    if (p.z > endZ) p.z = startZ;
    if (p.z < startZ) p.z = endZ;
    t.SetPosition(p);
}

eng::GameObject& MakeUnit(eng::Scene& scene, const char* color, const char* sizeClass, eng::Vec3 at, float yaw,
                          const char* state) {
    auto& art = scene.System<ArtLibrary>();
    auto& unit = scene.CreateObject(sizeClass);
    unit.GetTransform().SetPosition(at);
    unit.GetTransform().SetEulerAngles({0, yaw, 0});
    unit.GetTransform().SetLocalScale(eng::Vec3(StickmanArt::ScaleFor(sizeClass)));
    auto& animator = unit.AddComponent<eng::Animator>(Controller());
    animator.Play(state);
    // Each unit starts somewhere else in its clip, so a crowd does not march in lockstep.
    animator.Advance(scene.GetRandom().Range(0.0f, 2.0f));
    auto& body = scene.CreateObject("Body", &unit);
    auto& r = body.AddComponent<eng::SkinnedMeshRenderer>(art.StickmanMesh(), art.StickmanRig(), art.StickmanMaterial(color));
    r.SetBlobShadow(0.36f);
    return unit;
}

void BuildCrowd(eng::Scene& scene, int crowd, ShowcaseInfo& info) {
    using ShowcaseLane::Cell;
    // Reference units: idle, facing the camera, where the tests look for their colours.
    const char* colours[4] = {"Red", "Green", "Blue", "Yellow"};
    const eng::Vec3 places[4] = {Cell(0.6f, 7.5f), Cell(4.4f, 7.5f), Cell(0.8f, 4.3f), Cell(4.2f, 4.3f)};
    for (int i = 0; i < 4; ++i)
        info.referenceUnits[static_cast<size_t>(i)] = &MakeUnit(scene, colours[i], "Stickman_x2", places[i], 180, "idle");

    // Cheering blue group by the stands.
    for (int i = 0; i < 5; ++i) MakeUnit(scene, "Blue", "Stickman_x1.5", Cell(1.2f + i * 0.7f, 1.3f + (i % 2) * 0.35f), 180, "cheer");

    // The moving crowd.
    const char* sizes[] = {"Stickman_x1", "Stickman_x1.5", "Stickman_x2", "Stickman_x2.5", "Stickman_x3"};
    for (int i = 0; i < crowd; ++i) {
        const bool player = i % 3 == 0;
        const char* color = player ? "Blue" : colours[(i / 3) % 2 == 0 ? 0 : (i % 2 ? 1 : 3)];
        const char* size = player ? "Stickman_x1.5" : sizes[i % 5];
        const float x = scene.GetRandom().Range(0.3f, 4.7f);
        const float z = scene.GetRandom().Range(2.0f, 12.5f);
        const bool running = i % 4 == 1;
        auto& unit = MakeUnit(scene, color, size, Cell(x, z), player ? 0.0f : 180.0f, running ? "run" : "walk");
        auto& walker = unit.AddComponent<Walker>();
        walker.speed = (running ? 1.6f : 0.7f) * (player ? 1.0f : 0.8f);
        walker.startZ = 1.8f;
        walker.endZ = 13.0f;
    }
}

}  // namespace Showcase
