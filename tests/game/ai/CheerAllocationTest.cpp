// Counts heap allocations while both sides cheer and go idle at the end of a level, which happens
// in the middle of play: the lists of units on the lane are walked where they are kept.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/ai/EnemyBirth.h"
#include "game/ai/PlayerBirth.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void Release(void* p) noexcept {
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace {

using crowd_test::CrowdScene;

class CheerAllocationTest : public dl::test::Fixture {};

TEST_F(CheerAllocationTest, BothSidesCheerAndIdleWithoutAllocating) {
    CrowdScene s;
    for (int i = 0; i < 4; ++i) {
        s.Player({static_cast<float>(i), 0, -10});
        s.Enemy({static_cast<float>(i), 0, 10});
    }
    auto& playerBirth = s.scene.CreateObject("PlayerBirth").AddComponent<PlayerBirth>();
    auto& enemyBirth = s.scene.CreateObject("EnemyBirth").AddComponent<EnemyBirth>();
    // Once first: the registries' own lists settle.
    playerBirth.CheerUp();
    enemyBirth.CheerUp();
    const long before = gAllocations.load();
    playerBirth.CheerUp();
    enemyBirth.CheerUp();
    playerBirth.Idle();
    enemyBirth.Idle();
    EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
