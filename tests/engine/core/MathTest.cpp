#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

// The rotation and angle helpers take short ways where the answer is known (a zero angle, a value
// already in range, a container that changes nothing). Play is reproducible only while these give
// the same bits as the long way, zero signs included, so every case compares bits.
namespace {

using eng::Quat;
using eng::Vec3;

uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

void ExpectSameBits(Vec3 a, Vec3 b, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Bits(a[i]), Bits(b[i])) << what << " [" << i << "]: " << a[i] << " vs " << b[i];
}

void ExpectSameBits(Quat a, Quat b, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Bits(a[i]), Bits(b[i])) << what << " [" << i << "]: " << a[i] << " vs " << b[i];
}

// The long ways, written from the library's own functions.
Quat LibraryQuatFromEuler(Vec3 e) {
    auto about = [](float degrees, Vec3 axis) {
        return glm::angleAxis(degrees * eng::kDeg2Rad, glm::normalize(axis));
    };
    return about(e.y, eng::kVecUp) * about(e.x, eng::kVecRight) * about(e.z, eng::kVecForward);
}

float LibraryWrap(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

const float kZero = 0.0f, kMinusZero = -0.0f;

class MathTest : public dl::test::Fixture {};

TEST_F(MathTest, EulerConversionsGiveTheLibraryBits) {
    const Vec3 cases[] = {{0, 0, 0},
                          {kMinusZero, 0, kMinusZero},
                          {0, 90, 0},
                          {0, -37.25f, 0},
                          {kMinusZero, 180, 0},
                          {0, 359.99997f, kMinusZero},
                          {0, 725.5f, 0},
                          {10, 20, 30},
                          {-10, -20, -30},
                          {89.9f, 45, 0},
                          {90, 30, 0},
                          {0, 1e-20f, 0}};
    for (Vec3 e : cases) {
        const Quat q = eng::QuatFromEuler(e);
        ExpectSameBits(q, LibraryQuatFromEuler(e), "QuatFromEuler");
        // Read back with the library's calls (the reading's own shape, only asin and atan2 asked).
        const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
        const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
        Vec3 expected;
        if (std::abs(sx) < 0.9999f)
            expected = {LibraryWrap(std::asin(sx) * eng::kRad2Deg),
                        LibraryWrap(std::atan2(m[2][0], m[2][2]) * eng::kRad2Deg),
                        LibraryWrap(std::atan2(m[0][1], m[1][1]) * eng::kRad2Deg)};
        else
            expected = {LibraryWrap(std::asin(sx) * eng::kRad2Deg),
                        LibraryWrap(std::atan2(-m[0][2], m[0][0]) * eng::kRad2Deg), LibraryWrap(0.0f)};
        ExpectSameBits(eng::EulerFromQuat(q), expected, "EulerFromQuat");
    }
}

TEST_F(MathTest, AngleShortcutsGiveTheLibraryBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float d : {kZero, kMinusZero, 1e-30f, -1e-30f, 45.5f, -45.5f, 359.99997f, -359.99997f, 360.0f,
                    -360.0f, 360.25f, -720.5f, 1e7f}) {
        EXPECT_EQ(Bits(eng::WrapDegrees(d)), Bits(LibraryWrap(d))) << d;
        EXPECT_EQ(Bits(eng::Asin(std::clamp(d, -1.0f, 1.0f))), Bits(std::asin(std::clamp(d, -1.0f, 1.0f))))
            << d;
    }
    EXPECT_TRUE(std::isnan(eng::WrapDegrees(nan)));
    const float values[] = {kZero, kMinusZero, 1.0f, -1.0f, 1e-30f, -2.5f};
    for (float y : values)
        for (float x : values) EXPECT_EQ(Bits(eng::Atan2(y, x)), Bits(std::atan2(y, x))) << y << ", " << x;
}

TEST_F(MathTest, PointsThroughContainersGiveTheLongWaysBits) {
    // A unit under two containers that change nothing, as the crowd stands on the lane: the short
    // way must give what the rotation's arithmetic gives, a zero's sign included.
    eng::Scene scene;
    eng::GameObject& lane = scene.CreateObject("Lane");
    eng::GameObject& content = scene.CreateObject("Content");
    content.GetTransform().SetParent(&lane.GetTransform(), false);
    eng::GameObject& unit = scene.CreateObject("Unit");
    unit.GetTransform().SetParent(&content.GetTransform(), false);
    const auto longTransform = [](Vec3 p) { return Vec3(0) + Quat(1, 0, 0, 0) * (Vec3(1) * p); };
    const auto longInverse = [](Vec3 p) {
        const Vec3 safe = glm::max(glm::abs(Vec3(1)), Vec3(1e-9f)) * glm::sign(Vec3(1) + Vec3(1e-30f));
        return (glm::inverse(Quat(1, 0, 0, 0)) * (p - Vec3(0))) / safe;
    };
    const Vec3 points[] = {{1.5f, 2, -3},           {0, 0, 0},
                           {kMinusZero, 1, 0},      {kMinusZero, kMinusZero, kMinusZero},
                           {2, kMinusZero, -4.25f}, {-1, 0, kMinusZero}};
    const eng::Transform& c = content.GetTransform();
    for (Vec3 p : points) {
        ExpectSameBits(c.TransformPoint(p), longTransform(longTransform(p)), "TransformPoint");
        ExpectSameBits(c.InverseTransformPoint(p), longInverse(longInverse(p)), "InverseTransformPoint");
        unit.GetTransform().SetPosition(p);
        ExpectSameBits(unit.GetTransform().LocalPosition(), longInverse(longInverse(p)), "SetPosition");
        ExpectSameBits(unit.GetTransform().Position(),
                       longTransform(longTransform(longInverse(longInverse(p)))), "Position");
    }

    // A container that moves stops changing nothing, and one that comes back does again; one at
    // -0 is not the identity (its offset would turn +0 into -0).
    lane.GetTransform().SetLocalPosition({0, 0, 5});
    unit.GetTransform().SetLocalPosition({1, 0, 1});
    ExpectSameBits(unit.GetTransform().Position(), {1, 0, 6}, "moved lane");
    lane.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(unit.GetTransform().Position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(unit.GetTransform().Position().z, 4.0f, 1e-6f);
    lane.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    lane.GetTransform().SetLocalPosition({0, 0, 0});
    ExpectSameBits(unit.GetTransform().Position(), {1, 0, 1}, "lane back home");
    lane.GetTransform().SetLocalPosition({kMinusZero, 0, 0});
    for (Vec3 p : points)
        ExpectSameBits(c.TransformPoint(p), Vec3(kMinusZero, 0, 0) + Quat(1, 0, 0, 0) * longTransform(p),
                       "container at -0");
}

}  // namespace
