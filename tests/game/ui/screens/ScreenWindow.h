#pragma once
// The screen tests' window: an offscreen SDL window of one phone shape, its GL backend wrapped in a
// PausableBackend (drawing on, as made) and set on the scene's render world, and the world and the
// canvases told the drawable's size. Null, with `error` said, when no window can be made.

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/game/ui/screens/PausableBackend.h"

namespace screenstest {

inline std::unique_ptr<eng::SdlPlatform> OpenScreenWindow(eng::Scene& scene, int width, int height,
                                                         PausableBackend*& backend, std::string& error) {
    auto platform = eng::SdlPlatform::Create({.width = width,
                                              .height = height,
                                              .highDpi = false,
                                              .vsync = false,
                                              .msaaSamples = 0,
                                              .allowOffscreen = true},
                                             error);
    if (!platform) return nullptr;
    auto& world = scene.System<eng::RenderWorld>();
    auto pausable = std::make_unique<PausableBackend>(platform->MakeRenderBackend());
    backend = pausable.get();
    world.SetBackend(std::move(pausable));
    world.SetScreenSize(platform->DrawableSize());
    scene.System<eng::CanvasSystem>().SetScreenSize(platform->DrawableSize());
    return platform;
}

}  // namespace screenstest
