// Parking units in the middle of play allocates nothing: the pool's queue for a side and class is
// made, with room for all of them, as the units are made. Nor does bringing parked units back.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "game/stickman/StickmanBuffer.h"

#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/CountingNew.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

class ParkAllocationTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        StickmanAi::Stop();  // units stay where they are put
    }
};

// Units made in a pool-growth frame are parked later, in steady play: the parking itself (the
// pool's queue for their side and class) must not allocate, however many there are.
TEST_F(ParkAllocationTest, ParkingMoreUnitsOfAKindThanTheFirstRingHoldsAllocatesNothing) {
    CrowdScene s;
    std::vector<StickmanInfo*> units;
    for (int i = 0; i < 40; ++i)  // more than a queue's first 16 places
        units.push_back(&s.Enemy({static_cast<float>(i % 8), 0, 5.0f + static_cast<float>(i / 8)},
                                 StickManPrefabType::Stickman_x3));
    const long before = dl::test::HeapAllocations();
    for (StickmanInfo* u : units) s.buffer->RecycleStickman(u);
    EXPECT_EQ(dl::test::HeapAllocations() - before, 0);
    EXPECT_EQ(s.buffer->ParkedCount(StickmanType::Enemy, StickManPrefabType::Stickman_x3), 40);
}

// The pools hold every unit ever made, but the lists that follow the units switched on (the
// scene's frame calls, the controllers and their grid, the skinned renderers) were only ever as long
// as the most units on at once. Here players and enemies peak apart, so both pools have all they
// need; bringing them all on together, in steady play, must not allocate either.
TEST_F(ParkAllocationTest, BothSidesPeakingTogetherFromFullPoolsAllocatesNothing) {
    CrowdScene s;
    auto park = [&s](std::span<StickmanInfo* const> units) {
        const std::vector<StickmanInfo*> copy(units.begin(), units.end());
        s.Frames(2);  // started, moved and touching one another, as units are before they go
        for (StickmanInfo* u : copy) u->Hide();  // off the lane: parked, out of every list
        s.Frames(1);
    };
    park(s.Enemies({0, 0, 10}, 100));
    park(s.Players({0, 0, -10}, 100));
    s.Frames(1);
    ASSERT_EQ(s.buffer->ParkedCount(StickmanType::Enemy, StickManPrefabType::Stickman_x1) +
                  s.buffer->ParkedCount(StickmanType::Player, StickManPrefabType::Stickman_x1_5),
              200);

    const long before = dl::test::HeapAllocations();
    const size_t enemies = s.Enemies({0, 0, 10}, 100).size();
    const size_t players = s.Players({0, 0, -10}, 100).size();
    s.Frames(1);
    EXPECT_EQ(dl::test::HeapAllocations() - before, 0);
    EXPECT_EQ(enemies + players, 200u);
}

// Puffs made one at a time while others play go back to their colour's free list all together when
// a crowd's puffs end at once: the list has room for every puff of its colour made.
TEST_F(ParkAllocationTest, ManyPuffsEndingTogetherGoBackToTheirPoolWithoutAllocating) {
    CrowdScene s;
    s.Frames(2);  // the lane in the physics world
    std::vector<CloudEffect*> puffs;
    for (int i = 0; i < 40; ++i) {
        CloudEffect* p = s.clouds->GetEffect("Red");
        ASSERT_NE(p, nullptr);
        p->PlayEffect({static_cast<float>(i % 8), 0.4f, static_cast<float>(i / 8)}, eng::Vec3(1));
        puffs.push_back(p);
    }
    const long before = dl::test::HeapAllocations();
    s.Frames(90);  // longer than a puff's cycle and its longest particle life
    EXPECT_EQ(dl::test::HeapAllocations() - before, 0);
    for (const CloudEffect* p : puffs) EXPECT_FALSE(p->IsUsing());
}

}  // namespace
