// The cost of making a template copy as its tree gets deeper: a chain of objects, each with a
// component, is the worst shape for waking a finished build. The time per object should stay flat
// from one depth to the next.

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

class Link : public eng::Component {
public:
    bool WantsFrameCalls() const override { return false; }
};

void BM_BuildChain(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    eng::Scene scene(1);
    scene.GetTemplates().Register("Chain", [depth](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject* top = nullptr;
        eng::GameObject* at = parent;
        for (int i = 0; i < depth; ++i) {
            at = &s.CreateObject("link", at);
            at->AddComponent<Link>();
            if (!top) top = at;
        }
        return *top;
    });
    for (auto _ : state) {
        eng::GameObject* made = scene.Instantiate("Chain");
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        scene.Destroy(*made);
        scene.Tick(0.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_BuildChain)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
