// Counts heap allocations while a finger aims and the ring fills (the aim path is redrawn every
// frame from storage kept since the start, and "_Fill" is written in place), and while dice are
// thrown, land, come to rest and come back to the hand.

#include <gtest/gtest.h>

#include "tests/game/dice/ThrowScene.h"
#include "tests/support/CountingNew.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;
using eng::PointerPhase;
using eng::Vec2;

class AimAllocationTest : public dl::test::Fixture {};

TEST_F(AimAllocationTest, AimingAndEarningAllocateNothingPerFrame) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.EnableUpdate = true;
    t.Frames(2);
    t.Finger(PointerPhase::Down, {0, -500});
    t.Frames(1);
    t.Finger(PointerPhase::Move, {0, -450});
    t.Frames(1);
    t.Finger(PointerPhase::Move, {100, -100});
    t.Frames(5);  // the preview is up, the line and the marker have their storage
    ASSERT_TRUE(t.thrower.Path->EnableUpdatePath);

    const long before = dl::test::HeapAllocations();
    for (int i = 0; i < 120; ++i) {
        // The finger wanders over the strength and yaw range.
        t.Finger(PointerPhase::Move, {-200.0f + 3.0f * i, -400.0f + 5.0f * i});
        t.Frames(1);
    }
    const long during = dl::test::HeapAllocations() - before;
    EXPECT_TRUE(t.thrower.Path->EnableUpdatePath);
    EXPECT_GT(c.PassedTime, 1.5f) << "the ring was filling all along";
    EXPECT_EQ(during, 0) << "heap allocations in 120 frames of aiming";
}

// A die goes back to the pool (hidden: out of the physics) and comes into the hand again (shown:
// back in): once the first throw has been made, that costs no allocation either.
TEST_F(AimAllocationTest, ThrowsAndReloadsAllocateNothingOnceWarm) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.EnableUpdate = true;
    c.CacheSpace = 1.0f;
    int results = 0;
    auto throwOne = [&] {
        for (int i = 0; i < 300 && !c.EnableThrowDice(); ++i) t.Frames(1);
        ASSERT_TRUE(c.EnableThrowDice());
        const int before = results;
        c.ThrowDice({0.5f, 3, 6}, [&](int) { ++results; });
        for (int i = 0; i < 600 && results == before; ++i) t.Frames(1);
        ASSERT_EQ(results, before + 1);
    };
    // Warm-up: besides the first throw's own storage, the scene's list of components with frame
    // calls grows until enough switched-off entries wait for its compaction (a die is switched on
    // and off once a throw).
    for (int i = 0; i < 40; ++i) throwOne();
    const long before = dl::test::HeapAllocations();
    for (int i = 0; i < 10; ++i) throwOne();
    EXPECT_EQ(dl::test::HeapAllocations() - before, 0)
        << "heap allocations in ten throws, landings, reloads and results";
}

}  // namespace
