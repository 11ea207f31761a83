/*
 * Checks how a die's face is read from its orientation. GetDiceSideMatch turns the sides'
 * directions by the given rotation and picks the one closest to an up vector, which is world up
 * unless the caller passes another. The tests cover listed angles, the axis-aligned turns, ties,
 * and definitions that are empty or malformed.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "game/dice/kit/DiceSides.h"
#include "tests/support/Fixture.h"

namespace {

class DiceSidesTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

TEST_F(DiceSidesTest, ReadsTheSideThatPointsUp) {
    DiceSides& sides = scene.CreateObject("Die").AddComponent<DiceSides>(DiceSides::Cube({1, 6, 2, 5, 3, 4}));
    struct Case {
        eng::Vec3 euler;
        int value;
    };
    // +y 1, −y 6, +z 2, −z 5, +x 3, −x 4.
    const Case cases[] = {
        {{0, 0, 0}, 1},   {{180, 0, 0}, 6}, {{0, 0, 180}, 6}, {{-90, 0, 0}, 2},  {{90, 0, 0}, 5},
        {{0, 0, 90}, 3},  {{0, 0, -90}, 4}, {{0, 90, 0}, 1},  {{0, 45, 0}, 1},   {{-60, 0, 0}, 2},
        {{20, 0, 20}, 1}, {{0, 0, 100}, 3}, {{0, 0, 200}, 6}, {{90, 270, 0}, 5},
    };
    // For example, a turn of -90 degrees about x carries +z to +y, so the side with value 2 is on
    // top. At 100 degrees about z, +x has an upward part of sin 100, about 0.98, while +y has
    // dipped below level, so the answer is 3.
    for (const Case& c : cases) {
        const DiceSide* s = sides.GetDiceSideMatch(eng::QuatFromEuler(c.euler));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->FaceValue(), c.value) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    EXPECT_NEAR(sides.MatchQuality(eng::QuatFromEuler({0, 37, 0})), 1.0f, 1e-5f);
    // The quality is the upward part of the best side's direction: 1 when a face lies flat, and
    // cos 45, about 0.707, when the die is balanced on an edge.
    EXPECT_NEAR(sides.MatchQuality(eng::QuatFromEuler({45, 0, 0})), std::sqrt(0.5f), 1e-4f);
    // Another up: the side facing the lane's far end.
    EXPECT_EQ(sides.GetDiceSideMatch(eng::Quat{1, 0, 0, 0}, eng::kVecForward)->FaceValue(), 2);
}

TEST_F(DiceSidesTest, EveryAxisAlignedOrientationShowsTheFaceOnTopAndItsOppositeBelow) {
    DiceSides& sides = scene.CreateObject("Die").AddComponent<DiceSides>(DiceSides::Cube({1, 6, 2, 5, 3, 4}));
    std::set<int> seen;
    const int angles[] = {-90, 0, 90, 180};
    for (int a : angles)
        for (int b : angles)
            for (int c : angles) {
                const eng::Quat q = eng::QuatFromEuler({float(a), float(b), float(c)});
                const int top = sides.GetDiceSideMatch(q)->FaceValue();
                const int bottom = sides.GetDiceSideMatch(q, -eng::kVecUp)->FaceValue();
                // The cube is numbered 1 against 6, 2 against 5 and 3 against 4, so asking with up
                // reversed must give the complement.
                EXPECT_EQ(top + bottom, 7);
                // The top side's direction, turned into the world, really is up.
                for (const DiceSide& s : sides.Sides)
                    if (s.FaceValue() == top) {
                        EXPECT_GT(glm::dot(q * s.Direction, eng::kVecUp), 0.999f);
                    }
                seen.insert(top);
            }
    // Many of the 64 angle triples describe the same orientation. This makes sure that together
    // they still brought each of the six faces to the top.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(DiceSidesTest, TiesGoToTheFirstSideAndEmptyDefinitionsAreReported) {
    // The first side points down, so it cannot win just by being first. The other two point the
    // same way and tie once length is ignored, and 7 is listed before 8.
    DiceSides& twins = scene.CreateObject("Twins").AddComponent<DiceSides>(
        std::vector<DiceSide>{{{0, -1, 0}, {9}}, {{0, 2, 0}, {7}}, {{0, 1, 0}, {8}}});
    EXPECT_EQ(twins.GetDiceSideMatch(eng::Quat{1, 0, 0, 0})->FaceValue(), 7);  // length does not count

    DiceSides& empty = scene.CreateObject("Blank").AddComponent<DiceSides>();
    EXPECT_EQ(empty.GetDiceSideMatch(eng::Quat{1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("Blank: DiceSides has no sides", eng::LogLevel::Error));

    // No face is asked for here: the two definition errors are logged when the component is added,
    // each naming the index of the bad side.
    scene.CreateObject("Odd").AddComponent<DiceSides>(
        std::vector<DiceSide>{{{0, 0, 0}, {1}}, {{0, 1, 0}, {}}});
    EXPECT_TRUE(eng::DevLog::Contains("Odd: DiceSides.Sides[0].Direction is zero", eng::LogLevel::Error));
    EXPECT_TRUE(eng::DevLog::Contains("Odd: DiceSides.Sides[1].Values is empty", eng::LogLevel::Error));
}

}  // namespace
