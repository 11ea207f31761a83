// Scene systems made while the scene walks its systems (the UI makes the pointer input on its first
// input call, the painter makes the sprite registry while painting): the walk reaches them in the
// same frame and never reads the list it had before it grew.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

enum class Phase { FixedStep, Input, Render };

struct Calls {
    int fixed = 0, input = 0, render = 0;
    void Count(Phase p) { ++(p == Phase::FixedStep ? fixed : p == Phase::Input ? input : render); }
};

// Counts its calls; the Late one is made by the Maker.
template <int N> struct Counter : eng::SceneSystem {
    explicit Counter(eng::Scene&) {}
    Calls calls;
    void OnFixedStep(float) override { calls.Count(Phase::FixedStep); }
    void OnInput() override { calls.Count(Phase::Input); }
    void OnRender() override { calls.Count(Phase::Render); }
};
using Late = Counter<99>;

// Makes the Late system (and a few more, so the list must grow) on its first call in `phase`.
struct Maker : eng::SceneSystem {
    static inline Phase phase = Phase::Input;
    eng::Scene& scene;
    explicit Maker(eng::Scene& s) : scene(s) {}
    void MakeIn(Phase p) {
        if (p != phase || scene.FindSystem<Late>()) return;
        scene.System<Late>();
        scene.System<Counter<2>>();
        scene.System<Counter<3>>();
        scene.System<Counter<4>>();
    }
    void OnFixedStep(float) override { MakeIn(Phase::FixedStep); }
    void OnInput() override { MakeIn(Phase::Input); }
    void OnRender() override { MakeIn(Phase::Render); }
};

class SceneSystemTest : public dl::test::Fixture {};

TEST_F(SceneSystemTest, ASystemMadeDuringTheWalkIsCalledInThatWalk) {
    for (const Phase phase : {Phase::FixedStep, Phase::Input, Phase::Render}) {
        SCOPED_TRACE(static_cast<int>(phase));
        Maker::phase = phase;
        eng::Scene scene;
        scene.System<Maker>();
        scene.System<Counter<1>>();  // after the maker, so the walk goes on past it
        scene.Tick(0.02f);
        const Calls& late = scene.System<Late>().calls;
        // Made in the fixed step: it also gets this frame's input and render; made at render, only that.
        EXPECT_EQ(late.fixed, phase == Phase::FixedStep ? 1 : 0);
        EXPECT_EQ(late.input, phase == Phase::Render ? 0 : 1);
        EXPECT_EQ(late.render, 1);
        EXPECT_EQ(scene.System<Counter<1>>().calls.render, 1);
    }
}

}  // namespace
