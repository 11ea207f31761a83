// Counts heap allocations while a finger aims and the ring fills: the aim path is redrawn every
// frame from storage kept since the start, and "_Fill" is written in place.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/dice/ThrowScene.h"
#include "tests/support/Fixture.h"

namespace {

std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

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

    const long before = gAllocations.load();
    for (int i = 0; i < 120; ++i) {
        // The finger wanders over the strength and yaw range.
        t.Finger(PointerPhase::Move, {-200.0f + 3.0f * i, -400.0f + 5.0f * i});
        t.Frames(1);
    }
    const long during = gAllocations.load() - before;
    EXPECT_TRUE(t.thrower.Path->EnableUpdatePath);
    EXPECT_GT(c.PassedTime, 1.5f) << "the ring was filling all along";
    EXPECT_EQ(during, 0) << "heap allocations in 120 frames of aiming";
}

}  // namespace
