#pragma once
// Drives a scene on a platform, one frame per Step():
//   events → (suspended: wait, no tick) → screen size to the renderer → Scene::Tick(frame time)
//   → present → pace to the scene's targetFrameRate.
// A lost GL context reported by the platform is passed to the backend before the frame draws.

#include <functional>

#include "engine/platform/Platform.h"

namespace eng {

class Scene;

class GameLoop {
public:
    GameLoop(Platform& platform, Scene& scene) : platform_(platform), scene_(scene) {}

    // One frame; false once the platform asked to quit (then nothing more was ticked).
    bool Step();
    // Steps until quit or `maxFrames` ticked frames (negative: no limit); returns the frames ticked.
    int Run(int maxFrames = -1);
    int TickedFrames() const { return ticked_; }
    // Called before a frame whenever the drawable size differs from the last one seen (and before
    // the first frame), so layouts that depend on it (the UI canvas) are right in that frame.
    void SetScreenSizeListener(std::function<void(Vec2)> listener) { onScreenSize_ = std::move(listener); }

private:
    Platform& platform_;
    Scene& scene_;
    int ticked_ = 0;
    Vec2 lastSize_{-1, -1};
    std::function<void(Vec2)> onScreenSize_;
};

}  // namespace eng
