// The cost of one frame step with many live components, running routines and looping tweens, and
// the heap allocations a warm frame makes (the goal is none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Scene.h"

namespace {

// Ticks a scene of moving units and reports the time per step, the units handled per second and
// the allocations per frame. Each unit carries an update, a fixed update, a routine that never
// ends and a tween, so the ticks exercise all four. This counter links the two halves of the code:
// the replaced operator new at the bottom raises it, and the benchmark reads its growth.
std::atomic<long> allocations{0};

class Spinner : public eng::Component {
public:
    float angle = 0;
    void Start() override { StartCoroutine(Tick()); }
    void Update() override { angle += GetScene().GetTime().deltaTime * 90.0f; }
    void FixedUpdate() override { GetTransform().SetLocalEulerAngles({0, angle, 0}); }

private:
    eng::Routine Tick() {
        for (;;) co_yield nullptr;
    }
};

void BuildCrowd(eng::Scene& scene, int count) {
    eng::GameObject& crowd = scene.CreateObject("Crowd");
    for (int i = 0; i < count; ++i) {
        eng::GameObject& o = scene.CreateObject("Unit", &crowd);
        o.AddComponent<Spinner>();
        // Durations run from 1.0 to 1.6 seconds, so the tweens do not all turn round in the same
        // frame.
        scene.Tweens()
            .MoveLocal(o.GetTransform(), {0, 0, 10}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, eng::LoopType::Yoyo);
    }
}

void BM_FrameStep(benchmark::State& state) {
    eng::Scene scene(1);
    BuildCrowd(scene, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60);  // warm: lists grown, routines started
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // takes one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
