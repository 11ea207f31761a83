/*
 * Checks that a CoroutineMgr component publishes itself as the static instance, steps routines
 * once per scene tick, and drops them when disabled. A recording routine notes the frame number at
 * every step, so the tests read timing from a vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/flow/CoroutineMgr.h"
#include "tests/support/Fixture.h"

namespace {

class CoroutineMgrTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

// Both references are used again after each yield, so the scene and vector must outlive the
// routine.
eng::Routine Record(eng::Scene& scene, std::vector<int>& frames) {
    frames.push_back(scene.GetTime().frameCount);
    co_yield nullptr;
    frames.push_back(scene.GetTime().frameCount);
    co_yield nullptr;
    frames.push_back(scene.GetTime().frameCount);
}

TEST_F(CoroutineMgrTest, RegistersItselfAndRunsRoutinesForPlainObjects) {
    EXPECT_EQ(CoroutineMgr::Instance(), nullptr);
    eng::GameObject& o = scene.CreateObject("CoroutineMgr");
    auto& mgr = o.AddComponent<CoroutineMgr>();
    EXPECT_EQ(CoroutineMgr::Instance(), &mgr);

    scene.Tick(0.016f);
    std::vector<int> frames;
    int made = 0;
    CoroutineMgr::Instance()->PlayCor([&] {
        ++made;
        return Record(scene, frames);
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(frames, (std::vector<int>{1}));
    // Ticks 2 and 3 resume the two yields; the remaining two ticks show that a finished routine
    // adds nothing.
    for (int i = 0; i < 4; ++i) scene.Tick(0.016f);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(CoroutineMgrTest, DisablingTheRunnerStopsItsRoutinesAndDestroyClearsTheInstance) {
    eng::GameObject& o = scene.CreateObject("CoroutineMgr");
    auto& mgr = o.AddComponent<CoroutineMgr>();
    std::vector<int> frames;
    mgr.PlayCor([&] { return Record(scene, frames); });
    mgr.SetEnabled(false);
    for (int i = 0; i < 3; ++i) scene.Tick(0.016f);
    // The single entry comes from the first step, which runs inside PlayCor before any tick.
    EXPECT_EQ(frames.size(), 1u);
    scene.Destroy(o);
    scene.Tick(0.016f);
    EXPECT_EQ(CoroutineMgr::Instance(), nullptr);
}

}  // namespace
