// Parking units in the middle of play allocates nothing: the pool's queue for a side and class is
// made, with room for all of them, as the units are made.

#include <gtest/gtest.h>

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

}  // namespace
