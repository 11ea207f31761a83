// dicelane-sim: runs the game's scene headless for a number of frames with a fixed frame time and
// seed, then reports what ran and how fast (simulated seconds per wall second).

#include <chrono>
#include <cstdio>
#include <string>

#include "app/sim/SimOptions.h"
#include "app/sim/SimScene.h"
#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<SimOptions> options = ParseSimOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "dicelane-sim: %s\nusage: dicelane-sim [--seed N] [--frames N] [--dt SECONDS] [--quiet]\n",
                     error.c_str());
        return 2;
    }
    eng::DevLog::SetEcho(!options->quiet);

    eng::Scene scene(options->seed);
    BuildSimScene(scene);

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options->frames; ++i) scene.Tick(options->frameSeconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const SimReport report = ReportSimScene(scene);
    const double simulated = scene.GetTime().time;
    std::printf("dicelane-sim: scene \"%s\", seed %u, %d frames of %.4f s\n", report.name.c_str(), options->seed,
                options->frames, options->frameSeconds);
    std::printf("  objects %d, live components %d, %s\n", report.objects, report.liveComponents, report.detail.c_str());
    std::printf("  simulated %.2f s in %.3f s wall: %.1f simulated seconds per wall second\n", simulated, wall,
                wall > 0 ? simulated / wall : 0.0);
    return 0;
}
