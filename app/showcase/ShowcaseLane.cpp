// The lane: water all round, a checker of ground tiles, white walls with an orange cap, three blue
// spawn stands at the player's end and two red ones at the far end.

#include "app/showcase/ShowcaseParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Palette.h"

namespace Showcase {

// BuildProps turns the blood bar by the rotation RenderWorld's main camera has at that moment, and
// leaves it unturned without one, so the camera belongs before the props.
eng::Camera& BuildCamera(eng::Scene& scene) {
    auto& obj = scene.CreateObject("Main Camera");
    obj.SetTag("MainCamera");
    // Behind and above the player's end, looking up the lane.
    obj.GetTransform().SetPosition({0, 12.5f, -6.0f});
    // Aims from the position just set, so it has to come after it: 12.5 down over 12.6 ahead is a
    // pitch of about 45 degrees.
    obj.GetTransform().LookAt({0, 0, 6.6f});
    auto& cam = obj.AddComponent<eng::Camera>();
    cam.SetFieldOfView(50);
    cam.SetClipPlanes(0.3f, 120);
    cam.SetBackgroundColor(Palette::Sky);
    return cam;
}

void BuildLane(eng::Scene& scene) {
    auto& art = scene.System<ArtLibrary>();
    auto& lane = scene.CreateObject("Lane");

    auto& water = scene.CreateObject("Water", &lane);
    water.GetTransform().SetPosition({0, -0.45f, 7});
    water.AddComponent<eng::MeshRenderer>(art.WaterMesh(), art.FlatMaterial());

    // One plane on the parent carries the whole floor; the tiles are drawn but get no collider.
    auto& ground = scene.CreateObject("Ground", &lane);
    ground.AddComponent<eng::PlaneCollider>();
    for (int x = 0; x < ShowcaseLane::Width; ++x)
        for (int z = 0; z < ShowcaseLane::Length; ++z) {
            auto& tile = scene.CreateObject("Tile", &ground);
            tile.GetTransform().SetPosition(ShowcaseLane::Cell(static_cast<float>(x), static_cast<float>(z)));
            // Neighbours differ by one in x or z, so the flag flips between them: (0,0) gives
            // false, (1,0) and (0,1) true, (1,1) false again.
            tile.AddComponent<eng::MeshRenderer>(art.GroundTile((x + z) % 2 == 1), art.PropMaterial());
        }

    // Walls: along the sides (turned so their length runs along z) and across both ends.
    const float halfW = ShowcaseLane::Width * 0.5f, len = static_cast<float>(ShowcaseLane::Length), t = 0.3f;
    struct WallSpec {
        const char* name;
        eng::Vec3 at;
        float yaw, length;
    };
    // Each centre lies half a thickness outside the edge, so the inner face sits on it. The side
    // walls run one thickness past both ends and fill the corners, while the end walls span just
    // the width, so none overlap: were the length 14, a side wall would reach from -0.3 to 14.3.
    const WallSpec walls[] = {{"BoundLeft", {-halfW - t / 2, 0, len / 2}, 90, len + 2 * t},
                              {"BoundRight", {halfW + t / 2, 0, len / 2}, 90, len + 2 * t},
                              {"BoundUp", {0, 0, len + t / 2}, 0, 2 * halfW},
                              {"BoundDown", {0, 0, -t / 2}, 0, 2 * halfW}};
    for (const WallSpec& w : walls) {
        auto& wall = scene.CreateObject(w.name, &lane);
        wall.GetTransform().SetPosition(w.at);
        wall.GetTransform().SetEulerAngles({0, w.yaw, 0});
        wall.GetTransform().SetLocalScale({w.length, 0.45f, t});
        wall.AddComponent<eng::MeshRenderer>(art.WallMesh(), art.PropMaterial());
        // The box takes on the wall's scale; its centre is raised by half so that it stands on the
        // ground, not half sunk in it.
        wall.AddComponent<eng::BoxCollider>(eng::Vec3(1, 1, 1), eng::Vec3(0, 0.5f, 0));
    }

    // Spawn stands.
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        auto& stand = scene.CreateObject("PlayerStand", &lane);
        // BuildProps repeats the middle stand's x 0 and z 0.75 for its progress ring, so move the
        // two together.
        stand.GetTransform().SetPosition({x, 0, 0.75f});
        stand.GetTransform().SetLocalScale(eng::Vec3(0.8f));
        stand.AddComponent<eng::MeshRenderer>(art.StandMesh(), art.StandMaterial("Blue"));
    }
    for (float x : {-1.5f, 1.5f}) {
        auto& stand = scene.CreateObject("EnemyStand", &lane);
        stand.GetTransform().SetPosition({x, 0, len - 0.9f});
        stand.GetTransform().SetEulerAngles({0, 180, 0});
        stand.GetTransform().SetLocalScale(eng::Vec3(0.9f));
        stand.AddComponent<eng::MeshRenderer>(art.StandMesh(), art.StandMaterial("Red"));
    }
}

}  // namespace Showcase
