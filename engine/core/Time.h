#pragma once
// The scene's clock. The caller of Scene::Tick supplies each frame's real duration, so a run with
// the same frame times repeats exactly; nothing reads the wall clock.

namespace eng {

struct Time {
    float deltaTime = 0;           // scaled seconds of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;   // real seconds of this frame
    float fixedDeltaTime = 0.02f;  // the physics step
    float timeScale = 1;
    double time = 0;               // scaled seconds since the scene started
    double unscaledTime = 0;
    double fixedTime = 0;          // scaled seconds simulated by physics steps so far
    double realtimeSinceStartup = 0;
    int frameCount = 0;            // frames begun so far; the first Tick is frame 1
    int targetFrameRate = 60;      // honoured by the platform's frame pacing
    bool inFixedStep = false;
};

}  // namespace eng
