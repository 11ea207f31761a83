// The game scene's frame with 100 and 1,000 units on the lane: instanced drawing (ours) against one
// draw call per renderer (the straightforward way), and the null backend for the headless cost. The
// units stand in groups up the lane behind the start screen. Each frame is a whole Scene::Tick plus
// the buffer swap, which waits for the software rasteriser.
// Counters: draw calls, renderers drawn and heap allocations per frame once warm.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/render/bench_render

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "game/scene/assembly/GameScene.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanColor.h"
#include "game/stickman/StickmanCreator.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

enum Backend { kNull = 0, kGlesOneCallEach = 1, kGlesInstanced = 2 };

// `units` player units in groups of 20 up the lane, standing where they were made: with no enemy
// in play nothing fights, so every frame draws them all.
void PlaceUnits(int units) {
    StickmanCreator& creator = *StickmanCreator::Instance();
    constexpr int kGroup = 20;
    const int groups = (units + kGroup - 1) / kGroup;
    for (int g = 0; g < groups; ++g) {
        const float x = static_cast<float>(g % 3 - 1) * 1.5f;
        const float z = 2.0f + 18.0f * static_cast<float>(g) / static_cast<float>(groups);
        creator.CreateStickmen({x, 0, z}, std::min(kGroup, units - g * kGroup), StickmanType::Player,
                               StickManPrefabType::Stickman_x1_5, StickmanColor::Blue());
    }
}

void GameSceneFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const auto backend = static_cast<Backend>(state.range(1));
    eng::DevLog::SetEcho(false);
    std::string error;
    std::unique_ptr<eng::SdlPlatform> platform;
    if (backend != kNull) {
        platform = eng::SdlPlatform::Create({.width = 540, .height = 960, .vsync = false, .msaaSamples = 0}, error);
        if (!platform) {
            state.SkipWithError(("no GL: " + error).c_str());
            return;
        }
    }
    eng::Scene scene(3);
    auto& world = scene.System<eng::RenderWorld>();
    if (platform) {
        world.SetBackend(platform->MakeRenderBackend());
        world.Backend().SetInstancing(backend == kGlesInstanced);
    }
    world.SetScreenSize({540, 960});
    scene.System<eng::CanvasSystem>().SetScreenSize({540, 960});
    GameScene::Build(scene);
    scene.Tick(1.0f / 60);  // the first frame sets the saved level up
    PlaceUnits(units);
    // Warm up: pools, GPU copies, scratch lists; every puff of the pool has played by then.
    for (int i = 0; i < 300; ++i) {
        scene.Tick(1.0f / 60);
        if (platform) platform->Present();
    }
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        scene.Tick(1.0f / 60);
        if (platform) platform->Present();
        allocations += g_allocations.load() - before;
    }
    const auto stats = world.Stats();
    state.counters["units"] = static_cast<double>(world.SkinnedRenderers().size());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["drawn"] = stats.instances;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK(GameSceneFrame)
    ->ArgNames({"units", "backend"})
    ->Args({100, kGlesInstanced})
    ->Args({1000, kGlesInstanced})
    ->Args({100, kGlesOneCallEach})
    ->Args({1000, kGlesOneCallEach})
    ->Args({100, kNull})
    ->Args({1000, kNull})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
