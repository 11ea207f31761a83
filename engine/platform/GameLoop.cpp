/*
 * Runs one frame per Step: events, quit check, lost graphics context, screen size, scene tick,
 * present, wait. Run repeats it until quit or until enough frames have ticked.
 */
#include "engine/platform/GameLoop.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace eng {

bool GameLoop::Step() {
    platform_.PumpEvents(scene_);
    if (platform_.QuitRequested()) return false;
    auto& world = scene_.System<RenderWorld>();
    // Done before the suspend check, so a reset is passed on even in the background.
    if (platform_.TakeContextReset()) world.Backend().OnContextLost();
    if (platform_.Suspended()) {
        // Nothing runs in the background; check the events again a few times a second.
        platform_.WaitForNextFrame(10);
        // ticked_ is unchanged, so suspended rounds do not use up Run's maxFrames.
        return true;
    }
    const Vec2 size = platform_.DrawableSize();
    world.SetScreenSize(size);
    if (size != lastSize_) {
        lastSize_ = size;
        if (onScreenSize_) onScreenSize_(size);
    }
    scene_.Tick(platform_.FrameTime());
    ++ticked_;
    platform_.Present();
    platform_.WaitForNextFrame(scene_.GetTime().targetFrameRate);
    return true;
}

int GameLoop::Run(int maxFrames) {
    const int start = ticked_;
    while (maxFrames < 0 || ticked_ - start < maxFrames)
        if (!Step()) break;
    return ticked_ - start;
}

}  // namespace eng
