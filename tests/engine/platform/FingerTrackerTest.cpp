// The fingers a platform counts: ids given at Down and kept to the Up, never two fingers on one id.

#include <gtest/gtest.h>

#include "engine/platform/FingerTracker.h"
#include "tests/support/Fixture.h"

namespace {

class FingerTrackerTest : public dl::test::Fixture {};

TEST_F(FingerTrackerTest, NoTwoFingersShareAnIdAndTenAreTheMost) {
    eng::FingerTracker fingers;
    EXPECT_EQ(fingers.Down(5, false), 0);  // held from before the multi-touch wish, as pointer 0
    EXPECT_EQ(fingers.Down(0, true), 1);   // touch 0 would be pointer 0: taken, so the lowest free
    EXPECT_EQ(fingers.Down(0, true), -1);  // already down
    EXPECT_EQ(fingers.Down(int64_t{1} << 40, true), 2);  // too big for an id
    EXPECT_EQ(fingers.Down(-3, true), 3);
    for (int64_t f = 20; f < 26; ++f) EXPECT_EQ(fingers.Down(f, true), static_cast<int>(f));
    EXPECT_EQ(fingers.Count(), 10);
    EXPECT_EQ(fingers.Down(30, true), -1);
    EXPECT_EQ(fingers.Up(5), 0);
    EXPECT_EQ(fingers.Up(5), -1);
    EXPECT_EQ(fingers.Find(0), 1);
    EXPECT_EQ(fingers.Down(30, false), -1);  // one finger only, and others are down
    EXPECT_EQ(fingers.Down(30, true), 30);
}

}  // namespace
