// The chest's coin spray: coins thrown up at 12 units a second within about 35 degrees of vertical,
// gone after 1.5 s plus up to 0.5 s, from a pool that only grows; they land on the lane and meet
// nothing else.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/CoinEffect.h"
#include "tests/support/Fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kGround = 13;
constexpr int kDiceLayer = 9;
constexpr int kHazardLayer = 18;

// Counts what touched its object.
class Touches : public eng::Component {
public:
    void OnCollisionEnter(const eng::Collision& c) override {
        if (c.gameObject && c.gameObject->Name() == "SprayCoin") ++coins;
    }
    void OnTriggerEnter(eng::Collider& c) override {
        if (c.GetGameObject().Name() == "SprayCoin") ++coins;
    }
    int coins = 0;
};

class CoinSpray : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        eng::GameObject& ground = scene.CreateObject("Ground");
        ground.SetLayer(kGround);
        // The box is 1 high and centred at -0.5, so its top face, where coins come to rest, is at
        // y = 0.
        ground.AddComponent<eng::BoxCollider>(eng::Vec3(60, 1, 60), eng::Vec3(0, -0.5f, 0));
        eng::GameObject& holder = scene.CreateObject("CoinEffect");
        spray = &holder.AddComponent<CoinEffect>();
        spray->GroundLayer = kGround;
        spray->WarmCount = 6;
        // GroundLayer and WarmCount are set before this first tick; after it the pool holds its
        // six coins, enough for two bursts of three.
        scene.Tick(kFrame);
    }
    // A coin in flight.
    std::vector<const CoinEffect::Effect*> Flying() const {
        // A coin counts as flying only when it is both taken from the pool and visible. The
        // pointers lead into the pool's own list, so keep them only across steps that start no new
        // burst.
        std::vector<const CoinEffect::Effect*> out;
        for (const CoinEffect::Effect& e : spray->CEffects())
            if (e.IsUsing && e.Shown()) out.push_back(&e);
        return out;
    }
    // Returns the coin objects instead of pool entries, so a set saved from one burst can still be
    // compared after the pool has grown. Being a set, it ignores order.
    std::set<const eng::GameObject*> FlyingObjects() const {
        std::set<const eng::GameObject*> out;
        for (const auto* e : Flying()) out.insert(e->CoinObj);
        return out;
    }
    // Makes a block 4 wide, 1 high and 4 deep that counts the coins touching it. With body set it
    // can be pushed, as a die can; without, it has no rigidbody.
    eng::GameObject& Block(const char* name, int layer, eng::Vec3 at, bool body) {
        eng::GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<eng::BoxCollider>(eng::Vec3(4, 1, 4));
        if (body) o.AddComponent<eng::Rigidbody>(eng::RigidbodyDef{.mass = 1});
        o.AddComponent<Touches>();
        return o;
    }

    eng::Scene scene{7};
    CoinEffect* spray = nullptr;
};

TEST_F(CoinSpray, CoinsLeaveUpwardAtTwelveWithinThirtyFiveDegreesOfVertical) {
    // Far more coins than the six warmed ones, so a single call must grow the pool to 300. No tick
    // follows before the velocities are read, so they are still the launch values.
    spray->ShowEffect({0, 1, 0}, 300);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 300u);
    float widest = 0;
    for (const auto* e : flying) {
        const eng::Vec3 v = e->CoinRig->Velocity();
        EXPECT_NEAR(glm::length(v), 12.0f, 1e-3f);
        // The angle between the velocity and straight up, turned from radians into degrees.
        const float lean = std::acos(v.y / glm::length(v)) * 57.29578f;
        EXPECT_LE(lean, 35.27f);
        widest = std::max(widest, lean);
        const eng::Vec3 w = e->CoinRig->AngularVelocity();
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(w[i]), 10.0f + 1e-4f);
        EXPECT_GE(e->RandomLife, 0.0f);
        EXPECT_LE(e->RandomLife, CoinEffect::MaxRandomLife);
    }
    EXPECT_GT(widest, 30.0f) << "the lean reaches towards its bound";
}

TEST_F(CoinSpray, EachCoinIsGoneOnTheFirstFrameItsLifeIsReached) {
    spray->ShowEffect({0, 1, 0}, 40);
    struct Coin {
        const CoinEffect::Effect* effect;
        float life;
        float goneAt = -1;
    };
    std::vector<Coin> coins;
    // The expected life is copied at launch, so the later checks do not depend on what the pool
    // entry holds once the coin has gone back.
    for (const auto* e : Flying()) coins.push_back({e, CoinEffect::Life + e->RandomLife});
    float t = 0;
    // Every coin is gone by 2 s, plus a frame.
    for (int f = 0; f < 126; ++f) {
        scene.Tick(kFrame);
        t += kFrame;
        for (Coin& c : coins)
            if (c.goneAt < 0 && !c.effect->Shown()) c.goneAt = t;
    }
    for (const Coin& c : coins) {
        // Together the two checks pin the exact frame. A coin with a life of 1.51 s is still there
        // at frame 90 (1.5 s) and gone at frame 91 (about 1.517 s). One that never vanished keeps
        // goneAt at -1 and fails here.
        EXPECT_GE(c.goneAt, c.life - 1e-4f) << "gone before its life";
        EXPECT_LT(c.goneAt - kFrame, c.life) << "still flying a frame after its life";
    }
    EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinSpray, BurstsTakeFreeCoinsInPoolOrderAndGrowThePoolOnlyWhenShort) {
    ASSERT_EQ(spray->CEffects().size(), 6u) << "warmed at the start";
    spray->ShowEffect({0, 1, 0}, 3);
    const auto first = FlyingObjects();
    for (int f = 0; f < 30; ++f) scene.Tick(kFrame);
    spray->ShowEffect({0, 1, 0}, 3);
    EXPECT_EQ(FlyingObjects().size(), 6u) << "two bursts within 1.5 s use six coins";
    spray->ShowEffect({0, 1, 0}, 2);
    EXPECT_EQ(spray->CEffects().size(), 8u) << "a third burst while all are in the air grows the pool";
    // 150 frames are 2.5 s, longer than the 2 s a coin can last at most, so all eight are back in
    // the pool before the next burst.
    for (int f = 0; f < 150; ++f) scene.Tick(kFrame);
    ASSERT_TRUE(Flying().empty());
    spray->ShowEffect({0, 1, 0}, 3);
    EXPECT_EQ(FlyingObjects(), first) << "after both ended the first three coins are reused";
    EXPECT_EQ(spray->CEffects().size(), 8u);
}

TEST_F(CoinSpray, CoinsLandOnTheLaneAndTouchNeitherDiceNorHazards) {
    eng::GameObject& die = Block("Die", kDiceLayer, {-5, 0.5f, 0}, true);
    eng::GameObject& hazard = Block("Hazard", kHazardLayer, {5, 0.5f, 0}, false);
    // Slower than the usual 12, so the coins come down within the 80 frames (1.33 s) below, before
    // the shortest life of 1.5 s ends. Sideways they move at most about 2 × 0.58 × 1.33 = 1.5
    // units, so they stay over the blocks, which reach 2 units from their centres.
    spray->Speed = 2;
    spray->ShowEffect({-5, 1.5f, 0}, 6);
    spray->ShowEffect({5, 1.5f, 0}, 6);
    for (int f = 0; f < 80; ++f) scene.Tick(kFrame);
    EXPECT_EQ(die.GetComponent<Touches>()->coins, 0);
    EXPECT_EQ(hazard.GetComponent<Touches>()->coins, 0);
    EXPECT_NEAR(die.GetTransform().Position().y, 0.5f, 0.05f) << "the die did not move";
    // They fell through both, to the ground, and rest on it.
    for (const auto* e : Flying()) {
        // The blocks' tops are at y = 1, so a coin lying on one would be above that. Below 0.6 it
        // has passed into the block's space, and above 0 it is held by the ground.
        EXPECT_LT(e->CoinObj->GetTransform().Position().y, 0.6f);
        EXPECT_GT(e->CoinObj->GetTransform().Position().y, 0.0f);
    }
}

}  // namespace
