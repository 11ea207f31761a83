// Counts heap allocations while both sides cheer and go idle at the end of a level, which happens
// in the middle of play: the lists of units on the lane are walked where they are kept.

#include <gtest/gtest.h>

#include "game/ai/EnemyBirth.h"
#include "game/ai/PlayerBirth.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/CountingNew.h"
#include "tests/support/Fixture.h"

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
    const long before = dl::test::HeapAllocations();
    playerBirth.CheerUp();
    enemyBirth.CheerUp();
    playerBirth.Idle();
    enemyBirth.Idle();
    EXPECT_EQ(dl::test::HeapAllocations() - before, 0);
}

}  // namespace
