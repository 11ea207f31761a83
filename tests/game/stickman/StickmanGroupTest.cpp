/*
 * Checks where a group places its units around a centre: exact spots for one to seven units, and
 * spacing and extent limits for larger crowds. Each test makes bare units through the fixture,
 * hands them to the group with a centre, then reads their local positions back. No frame is
 * ticked, so placement has to be finished when the call returns. Expected numbers derive from a
 * unit width of 1 plus a gap of 0.35.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "game/stickman/StickmanGroup.h"
#include "game/stickman/StickmanInfo.h"
#include "tests/support/Fixture.h"

namespace {

// Bare units of width 1 (radius 0.5, scale 1) under an inactive holder: only their placement counts.
class StickmanGroupTest : public dl::test::Fixture {
protected:
    std::vector<StickmanInfo*> Units(int n, float radius = 0.5f) {
        std::vector<StickmanInfo*> units;
        for (int i = 0; i < n; ++i) {
            eng::GameObject& o = scene.CreateObject("Unit", holder);
            // Starts away from every expected spot, so a unit the group failed to place shows up,
            // for instance by a height of 9 instead of 0.
            o.GetTransform().SetLocalPosition({9, 9, 9});
            auto& info = o.AddComponent<StickmanInfo>();
            // The controller is linked by hand because a unit's width comes from its radius: 2 x
            // 0.5 at scale 1 gives 1.
            info.Controller =
                &o.AddComponent<eng::CharacterController>(eng::CharacterControllerDef{.radius = radius});
            units.push_back(&info);
        }
        return units;
    }
    static eng::Vec3 At(const StickmanInfo* u) { return u->GetTransform().LocalPosition(); }

    eng::Scene scene;
    // Must stay declared after the scene, since members initialise in declaration order and this
    // one creates an object in it.
    eng::GameObject* holder = [this] {
        eng::GameObject& h = scene.CreateObject("Holder");
        h.SetActive(false);
        return &h;
    }();
    StickmanGroup group;
};

TEST_F(StickmanGroupTest, SmallGroupsStandInTheirShapes) {
    struct Spot {
        float x, z;
    };
    // Order matters: unit i must take spot i. Half a spacing is 1.35 / 2 = 0.675, and 1.1691 is
    // 1.35 x sqrt(3) / 2, which keeps diagonal neighbours 1.35 apart. The triangle is looser, with
    // a base of 1.45.
    const std::vector<std::vector<Spot>> shapes = {
        {{0, 0}},
        {{-0.675f, 0}, {0.675f, 0}},
        {{-0.725f, -0.42694f}, {0.725f, -0.42694f}, {0, 0.85388f}},
        {{0, -0.675f}, {0, 0.675f}, {-1.1691f, 0}, {1.1691f, 0}},
        {{0, 0}, {1.1691f, 0.675f}, {-1.1691f, 0.675f}, {-1.1691f, -0.675f}, {1.1691f, -0.675f}},
        {{0, 0.675f}, {1.35f, 0.675f}, {-1.35f, 0.675f}, {0, -0.675f}, {-1.35f, -0.675f}, {1.35f, -0.675f}},
    };
    for (const auto& shape : shapes) {
        auto units = Units(static_cast<int>(shape.size()));
        group.SetStickmanGroup(units, {0, 0, 0});
        for (size_t i = 0; i < shape.size(); ++i) {
            EXPECT_NEAR(At(units[i]).x, shape[i].x, 1e-5f) << shape.size() << " units, [" << i << "]";
            EXPECT_NEAR(At(units[i]).z, shape[i].z, 1e-5f) << shape.size() << " units, [" << i << "]";
            EXPECT_EQ(At(units[i]).y, 0.0f);
        }
    }
}

TEST_F(StickmanGroupTest, TheCentreMovesTheGroupAndItsHeightIsIgnored) {
    auto units = Units(2);
    group.SetStickmanGroup(units, {3, 7, -2});
    EXPECT_NEAR(At(units[0]).x, 3 - 0.675f, 1e-5f);
    EXPECT_NEAR(At(units[1]).x, 3 + 0.675f, 1e-5f);
    EXPECT_EQ(At(units[0]).y, 0.0f);
    EXPECT_NEAR(At(units[1]).z, -2, 1e-6f);
    // Only the first unit's width spaces the group.
    auto mixed = Units(1, 1.0f);
    auto small = Units(1, 0.1f);
    // The first unit is 2 wide, so the second stands at (2 + 0.35) / 2 = 1.175; its own width of
    // 0.2 would have given 0.275.
    std::vector<StickmanInfo*> pair = {mixed[0], small[0]};
    group.SetStickmanGroup(pair, {0, 0, 0});
    EXPECT_NEAR(At(small[0]).x, 1.175f, 1e-5f);
    // The count is that of the latest call, not a total over both groups.
    EXPECT_EQ(group.GroupCount, 2);
}

// With the lane's width set, a group near a wall moves across the lane whole: every body inside the
// lane, none nearer another than the shapes' own spacing (w + 0.35), however many units.
TEST_F(StickmanGroupTest, WithALaneWidthEveryGroupStandsInsideItWithoutOverlap) {
    // GoogleTest builds a new fixture for each test, so this width doesn't carry over to the
    // others.
    group.LaneWidth = 8;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 12, 100}) {
        // With walls at -4 and 4, centres must lie within 3.5 of the middle, so at -3.9 even a
        // single unit has to be shifted.
        for (float px : {3.5f, -3.9f, 0.0f}) {
            SCOPED_TRACE(std::to_string(n) + " units at x = " + std::to_string(px));
            auto units = Units(n);
            group.SetStickmanGroup(units, {px, 0, 2});
            for (int i = 0; i < n; ++i) {
                EXPECT_GE(At(units[i]).x - 0.5f, -4 - 1e-4f) << i;
                EXPECT_LE(At(units[i]).x + 0.5f, 4 + 1e-4f) << i;
                for (int j = 0; j < i; ++j)
                    EXPECT_GE(glm::distance(At(units[i]), At(units[j])), 1.35f - 1e-4f) << i << ", " << j;
            }
        }
    }
}

TEST_F(StickmanGroupTest, LargerGroupsStandInRowsWithoutOverlap) {
    // Seven: rows of three, three and one, front row first, one spacing (w + 0.35) apart.
    auto seven = Units(7);
    group.SetStickmanGroup(seven, {0, 0, 0});
    const float s = 1.35f;
    // The leftover seventh unit is centred in its row rather than placed at the left.
    const float expect[7][2] = {{-s, s}, {0, s}, {s, s}, {-s, 0}, {0, 0}, {s, 0}, {0, -s}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(At(seven[i]).x, expect[i][0], 1e-5f) << i;
        EXPECT_NEAR(At(seven[i]).z, expect[i][1], 1e-5f) << i;
    }
    for (int n : {8, 10, 16, 25, 40}) {
        auto units = Units(n);
        group.SetStickmanGroup(units, {1, 0, 4});
        float nearest = 1e9f, farthest = 0;
        for (int i = 0; i < n; ++i) {
            farthest = std::max(farthest, std::abs(At(units[i]).x - 1));
            for (int j = i + 1; j < n; ++j)
                nearest = std::min(nearest, glm::length(At(units[i]) - At(units[j])));
        }
        EXPECT_GE(nearest, s - 1e-4f) << n << " units";
        // 4.05 is three spacings of 1.35 to either side of the centre, so a straight row holds at
        // most seven units.
        EXPECT_LE(farthest, 4.05f + 1e-4f) << n << " units stay on a 10-wide lane";
    }
}

TEST_F(StickmanGroupTest, AnEmptyGroupMovesNothing) {
    // Spacing is taken from the first unit, and here there is none to read.
    group.SetStickmanGroup({}, {1, 0, 1});
    EXPECT_EQ(group.GroupCount, 0);
    EXPECT_TRUE(group.Stickmen.empty());
}

}  // namespace
