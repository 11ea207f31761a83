#pragma once
// Drives a scene on a platform, one frame per Step():
//   events → (suspended: wait, no tick) → screen size to the renderer → Scene::Tick(frame time)
//   → present → pace to the scene's targetFrameRate.
// A lost GL context reported by the platform is passed to the backend before the frame draws.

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

private:
    Platform& platform_;
    Scene& scene_;
    int ticked_ = 0;
};

}  // namespace eng
