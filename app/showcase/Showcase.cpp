/*
 * Builds the demo scene in one pass: light and fog, camera, lane, crowd and dice, then props and
 * the UI panel if the options ask for them. The crowd and panel builders write the pointers
 * callers need into the shared info.
 */
#include "app/showcase/Showcase.h"

#include "app/showcase/ShowcaseParts.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ui/CanvasPainter.h"
#include "engine/ui/EventSystem.h"
#include "game/art/SpriteArt.h"

ShowcaseInfo BuildShowcase(eng::Scene& scene, const ShowcaseOptions& options) {
    ShowcaseInfo info;
    auto& world = scene.System<eng::RenderWorld>();
    world.Light().direction = glm::normalize(eng::Vec3(-0.4f, -1.0f, 0.55f));
    world.Light().fogStart = 16;
    world.Light().fogEnd = 60;
    info.camera = &Showcase::BuildCamera(scene);
    Showcase::BuildLane(scene);
    Showcase::BuildCrowd(scene, options.crowd, info);
    Showcase::BuildDice(scene, options.physicsDice);
    if (options.effects) Showcase::BuildProps(scene);
    // Without the panel, the button and text pointers in info stay null.
    if (options.hud) {
        SpriteArt::RegisterAll(scene);
        eng::CanvasPainter::Install(scene);
        scene.System<eng::EventSystem>().multiTouchEnabled = false;
        Showcase::BuildHud(scene, info);
    }
    return info;
}
