#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/dice/kit/DiceSides.h"
#include "tests/game/dice/DiceScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::DiceScene;
using dice_test::RollRecord;

class DiceThrowSimulationTest : public dl::test::Fixture {};

// The side that really points up, worked out here from the die's sides and its orientation.
int TopValue(const GameDice& d, float& flatness) {
    const eng::Quat q = d.GetTransform().Rotation();
    flatness = -2;
    int value = 0;
    for (const DiceSide& s : d.FaceDefinitions()->Sides) {
        const float up = glm::dot(glm::normalize(q * s.Direction), eng::kVecUp);
        if (up > flatness) {
            flatness = up;
            value = s.Values[0];
        }
    }
    return value;
}

// Throws across the aim preview's range, one after another on the test lane, as the player would:
// horizontal speed up to 9 units per second, upward 3, turned up to 80 degrees either way. Every
// throw must settle flat on the lane within 3 seconds and report the face that is really up.
TEST_F(DiceThrowSimulationTest, SeededThrowsSettleFlatAndFair) {
    DiceScene s(2024);
    const float wallX = s.lane.def.width / 2, wallZ = s.lane.def.length / 2;
    std::array<int, 7> faces{};
    int throws = 0;
    for (int speed = 0; speed < 10; ++speed) {
        for (int yaw = 0; yaw < 20; ++yaw) {
            const float rate = 0.05f + 0.55f * static_cast<float>(speed) / 9.0f;  // speed rate 0.05 - 0.6
            const float angle = (-80.0f + 160.0f * static_cast<float>(yaw) / 19.0f) * eng::kDeg2Rad;
            const eng::Vec3 forward{std::sin(angle), 0, std::cos(angle)};
            const eng::Vec3 velocity = forward * (15.0f * rate) + eng::Vec3(0, 3, 0);
            RollRecord r;
            GameDice& d = s.Throw(velocity, r);
            for (int f = 0; f < 180 && !r.value; ++f) s.Frames(1);
            const std::string what = "throw " + std::to_string(throws) + " rate " + std::to_string(rate) +
                                     " yaw " + std::to_string(angle * eng::kRad2Deg);
            ASSERT_TRUE(r.value.has_value()) << what << " did not settle within 3 s";
            EXPECT_TRUE(r.landed) << what;
            float flatness = 0;
            EXPECT_EQ(*r.value, TopValue(d, flatness)) << what;
            EXPECT_GT(flatness, std::cos(5 * eng::kDeg2Rad)) << what << " rests on an edge";
            const eng::Vec3 p = d.GetTransform().Position();
            EXPECT_GT(p.y, 0.2f) << what << " sank into the ground";
            EXPECT_LT(p.y, 0.3f) << what << " rests on something";
            EXPECT_LT(std::fabs(p.x), wallX) << what << " passed a side wall";
            EXPECT_LT(std::fabs(p.z), wallZ) << what << " passed an end wall";
            EXPECT_NEAR(glm::distance(r.position, eng::Vec3(p.x, 0, p.z)), 0, 1e-4f) << what;
            if (*r.value >= 1 && *r.value <= 6) faces[*r.value]++;
            d.Recycle(true);  // as the thrower does once it has the result
            ++throws;
        }
    }
    // Expected 33 of each; 15 to 55 allows well over three standard deviations.
    for (int v = 1; v <= 6; ++v) {
        EXPECT_GE(faces[v], 15) << "face " << v;
        EXPECT_LE(faces[v], 55) << "face " << v;
    }
    EXPECT_EQ(s.pool->Caches.size(), 1u);  // one die, reused for every throw
}

}  // namespace
