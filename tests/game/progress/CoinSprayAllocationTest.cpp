// Counts heap allocations while the chest's coins are thrown, fly, land and go back to the pool
// over and over, as a chest level does with every hit: a warmed pool makes nothing.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/progress/CoinEffect.h"
#include "tests/support/CountingNew.h"
#include "tests/support/Fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kGround = 13;

class CoinSprayAllocationTest : public dl::test::Fixture {};

TEST_F(CoinSprayAllocationTest, ThrowsFromAWarmedPoolMakeNothing) {
    eng::Scene scene{7};
    eng::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(kGround);
    ground.AddComponent<eng::BoxCollider>(eng::Vec3(60, 1, 60), eng::Vec3(0, -0.5f, 0));
    auto& spray = scene.CreateObject("CoinEffect").AddComponent<CoinEffect>();
    spray.GroundLayer = kGround;
    spray.WarmCount = 12;  // four hits of three in the air at once
    scene.Tick(kFrame);
    // Two hits a second, as a busy chest takes them; each coin lands before its life ends. The
    // first round lets the world's lists of touching pairs settle.
    auto round = [&] {
        for (int hit = 0; hit < 4; ++hit) {
            spray.ShowEffect({0, 1, 0}, 3);
            for (int f = 0; f < 30; ++f) scene.Tick(kFrame);
        }
        for (int f = 0; f < 150; ++f) scene.Tick(kFrame);
    };
    round();
    ASSERT_EQ(spray.InFlight(), 0);
    const long before = dl::test::HeapAllocations();
    round();
    round();
    EXPECT_EQ(dl::test::HeapAllocations() - before, 0);
    EXPECT_EQ(spray.CEffects().size(), 12u) << "the warmed pool was enough";
}

}  // namespace
