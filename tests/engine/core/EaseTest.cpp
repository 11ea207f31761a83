#include <gtest/gtest.h>

#include "engine/core/Ease.h"

namespace {

using eng::Ease;

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsKnownMiddle) {
    // Values of the standard curves (back overshoot 1.70158, elastic period 0.3) worked out by hand;
    // the in-out curves are taken at a quarter, where they differ from a straight line.
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos 45°
        {Ease::OutSine, 0.5f, 0.70710678f},     // sin 45°
        {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos 45°) / 2
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    ASSERT_EQ(std::size(cases), static_cast<size_t>(Ease::OutExpo) + 1) << "a row for every curve";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(eng::EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(eng::EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(eng::EaseValue(c.ease, c.t), c.expected, 1e-5f);
        // Outside [0, 1] the fraction is held at its ends.
        EXPECT_EQ(eng::EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(eng::EaseValue(c.ease, 2.0f), 1.0f);
    }
}

}  // namespace
