/*
 * Checks the seeded random generator by drawing from it many times and looking at the extremes.
 * Integer ranges leave out their upper bound, while the unit value and float ranges can reach both
 * ends. Each test builds its own generators from fixed seeds, so the draws, and any failure,
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, IntRangeExcludesUpperBoundAndReachesBothEnds) {
    eng::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 4), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    eng::Random r(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 200,000 even draws, about 20 fall in the lowest ten-thousandth and as many in the
    // highest.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    const float v = r.Range(-1.5f, -0.5f);
    EXPECT_GE(v, -1.5f);
    EXPECT_LE(v, -0.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, FloatRangeStaysInsideAndReachesItsUpperEnd) {
    // Pairs whose straight mapping of the top draw lands just over or just under the upper end.
    struct Case {
        float a, b;
    };
    for (const Case& c : {Case{-5.3f, 2.9f}, Case{-0.7f, 0.1f}, Case{-3.3f, 4.4f}, Case{0.3f, 1.9f}, Case{2.9f, -5.3f}}) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        eng::Random r(68);  // this seed draws the top unit value (exactly 1) at draw 50,808
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 60000; ++i) {
            const float v = r.Range(c.a, c.b);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        EXPECT_GE(seenLo, lo);
        EXPECT_LE(seenHi, hi);
        // The top draw maps to the second argument, which is the upper end for the first four
        // pairs but the lower end for 2.9..-5.3, hence the choice.
        EXPECT_EQ(c.a < c.b ? seenHi : seenLo, c.b) << "the top draw gives exactly b";
    }
}

}  // namespace
