#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/dice/DiceRay.h"
#include "game/dice/kit/DiceSides.h"
#include "tests/game/dice/DiceScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::DiceScene;
using dice_test::RollRecord;

class GameDiceTest : public dl::test::Fixture {};

// A die floating in a world without gravity, far from the lane.
struct Floating {
    Floating() : s(7, {100, 50, 0}) { s.world->SetGravity({0, 0, 0}); }
    GameDice& Throw(eng::Vec3 v, eng::Vec3 spin = {0, 0, 0}) {
        GameDice* d = s.pool->GetFreeDice();
        d->_minAngularVelocity = d->_maxAngularVelocity = spin;
        d->Init({0, 0, 0});
        d->Show(nullptr);
        d->Roll(
            v, [this](int value, eng::Vec3) { result = value; }, [this] { landed = true; });
        return *d;
    }
    DiceScene s;
    std::optional<int> result;
    bool landed = false;
};

TEST_F(GameDiceTest, SpeedClampAfterFirstContact) {
    struct Case {
        eng::Vec3 v;
        bool landing;
        eng::Vec3 want;
    };
    const Case cases[] = {
        {{18, -6, 3}, true, eng::Vec3(18, -6, 3) * (7.0f / 18.0f)},
        {{-9, 25, 0}, true, eng::Vec3(-9, 25, 0) * (21.0f / 625.0f)},
        {{0, 0, 20}, true, {0, 0, 7}},  // exactly 20: clamped once only
        {{15, 14, -15}, true, {15, 14, -15}},
        {{18, 0, 0}, false, {18, 0, 0}},  // still flying: left alone
    };
    for (const Case& c : cases) {
        Floating f;
        GameDice& d = f.Throw({0, 0, 0});
        f.s.Frames(1);
        d.OnWillLanded = c.landing;
        d.DiceBody->SetVelocity(c.v);
        d.PreLocalPosition = d.GetTransform().LocalPosition();
        d.DiceColliderFix();
        const eng::Vec3 got = d.DiceBody->Velocity();
        EXPECT_NEAR(glm::distance(got, c.want), 0, 1e-4f) << c.v.x << "," << c.v.y << "," << c.v.z;
    }
}

TEST_F(GameDiceTest, FixPositionCutsLargeJumps) {
    Floating f;
    GameDice& d = f.Throw({0, 0, 0});
    f.s.Frames(1);
    eng::Transform& t = d.GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    d.PreLocalPosition = p;
    t.SetLocalPosition(p + eng::Vec3(0.8f, -0.2f, 0));
    d.FixPosition();
    EXPECT_NEAR(glm::distance(t.LocalPosition(), p + eng::Vec3(0.1f, -0.025f, 0)), 0, 1e-5f);
    t.SetLocalPosition(p + eng::Vec3(0, 0.5f, -0.5f));
    d.PreLocalPosition = p;
    d.FixPosition();
    EXPECT_NEAR(glm::distance(t.LocalPosition(), p + eng::Vec3(0, 0.5f, -0.5f)), 0, 1e-5f);
    // Only a landing die is held back, and then in every frame.
    d.OnWillLanded = false;
    d.PreLocalPosition = p;
    t.SetLocalPosition(p + eng::Vec3(3, 0, 0));
    d.DiceColliderFix();
    EXPECT_EQ(d.PreLocalPosition, p + eng::Vec3(3, 0, 0));
}

TEST_F(GameDiceTest, StillOrientationSettlesAnAwakeBodyAfterTwoSeconds) {
    Floating f;
    // Drifting without spin: the body stays awake, the orientation does not change.
    GameDice& d = f.Throw({1, 0, 0});
    int frames = 0;
    while (!f.result && frames < 300) {
        f.s.Frames(1);
        ++frames;
        if (!f.result) {
            ASSERT_FALSE(d.DiceBody->IsSleeping());
        }
    }
    ASSERT_TRUE(f.result.has_value());
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 123);
    EXPECT_FALSE(d.Enabled());
    EXPECT_TRUE(d.IsUsing());  // stays where it is until its owner recycles it
}

TEST_F(GameDiceTest, SleepingBodySettlesOnTheNextStep) {
    Floating f;
    GameDice& d = f.Throw({0, 0, 0}, {0, 3, 0});  // spinning: never still
    f.s.Frames(10);
    ASSERT_FALSE(f.result.has_value());
    d.DiceBody->Sleep();
    f.s.Frames(1);
    ASSERT_TRUE(f.result.has_value());
    // The value read is the side whose direction points up now.
    const DiceSide* up = d.FaceDefinitions()->GetDiceSideMatch(d.GetTransform().Rotation());
    EXPECT_EQ(*f.result, up->Values[0]);
    EXPECT_EQ(d.AngleEqualTime, 0);
}

TEST_F(GameDiceTest, DescentGivesTheLandingNoticeOnlyLowAndFalling) {
    // Far off the lane, so nothing is touched: only the descent test can give the notice. Frames of
    // 1/60 s, physics steps of 0.02 s (the k-th frame has run floor(5k / 6) of them), gravity 9.81:
    // after n steps the die is h + u·0.02·n − 0.001962·n(n + 1) above the lane.
    struct Case {
        float startHeight;
        float upSpeed;
        int noticeFrame;  // the first frame that ends below 2 units and below the throw height
        float heightAtNotice;
    };
    const Case cases[] = {
        {6.0f, 0.0f, 54, 1.9387f},  // step 45: the first below 2
        {3.0f, 2.0f, 42, 1.9279f},  // rises to 3.2 first; step 35 brings it below 2
        {1.0f, 3.0f, 36, 0.9753f},  // low all along, but climbing: step 30 is back below the hand
        {1.5f, 0.0f, 2, 1.4961f},   // low at once; frame 1 runs no step, so it has not moved yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.startHeight) + " at " + std::to_string(c.upSpeed) + " up");
        DiceScene s(3, {100, c.startHeight, 0});
        RollRecord r;
        GameDice& d = s.Throw({0, c.upSpeed, 0}, r);
        int frame = 0;
        while (frame < 300 && !r.landed) {
            s.Frames(1);
            ++frame;
        }
        EXPECT_EQ(r.landedFrame, c.noticeFrame);
        EXPECT_NEAR(d.GetTransform().Position().y, c.heightAtNotice, 1e-3f);
    }
}

TEST_F(GameDiceTest, DieFallingOffTheWorldIsRecycledWithoutAResult) {
    DiceScene s(3, {100, 1, 0});
    RollRecord r;
    GameDice& d = s.Throw({0, 0, 0}, r);
    s.Frames(120);  // 5 units take about a second
    EXPECT_TRUE(r.landed);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_FALSE(d.IsUsing());
    EXPECT_FALSE(d.GetGameObject().ActiveSelf());
    EXPECT_TRUE(eng::DevLog::Contains("fell off the lane", eng::LogLevel::Warn));
}

TEST_F(GameDiceTest, HazardContactGivesTheLandingButNoResult) {
    DiceScene s(5);
    eng::GameObject& hazard = s.scene.CreateObject("Spikes");
    hazard.SetLayer(GameDice::kHazardLayer);
    hazard.GetTransform().SetPosition({0, 0.25f, -12});
    hazard.GetTransform().SetLocalScale({4, 0.5f, 4});
    hazard.AddComponent<eng::BoxCollider>();
    RollRecord r;
    GameDice& d = s.Throw({0, 1, 3}, r);  // lands about 3 units ahead, on the hazard
    s.Frames(240);
    EXPECT_TRUE(r.landed);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_FALSE(d.IsUsing());
    EXPECT_FALSE(d.GetGameObject().ActiveSelf());
    EXPECT_FALSE(d.Enabled());
    EXPECT_FALSE(eng::DevLog::Contains("fell off the lane"));  // the hazard took it, not the void
}

TEST_F(GameDiceTest, RecyclingLeavesTheDieAxisAlignedAtAnAngleFromTheList) {
    DiceScene s(11);
    GameDice* d = s.pool->GetFreeDice();
    std::set<int> tops;
    for (int i = 0; i < 300; ++i) {
        d->Recycle(i % 2 == 0);
        const eng::Quat q = d->GetTransform().LocalRotation();
        bool fromList = false;
        for (int a : GameDice::Angle)
            for (int b : GameDice::Angle)
                for (int c : GameDice::Angle)
                    fromList = fromList ||
                               std::fabs(glm::dot(q, eng::QuatFromEuler({float(a), float(b), float(c)}))) >
                                   1 - 1e-5f;
        ASSERT_TRUE(fromList) << i;
        EXPECT_NEAR(d->FaceDefinitions()->MatchQuality(q), 1.0f, 1e-5f);
        tops.insert(d->FaceDefinitions()->GetDiceSideMatch(q)->Values[0]);
        EXPECT_FALSE(d->IsUsing());
        EXPECT_EQ(d->GetTransform().LocalPosition(), eng::Vec3(0, 0, 0));
        EXPECT_EQ(d->GetGameObject().ActiveSelf(), i % 2 != 0);
    }
    EXPECT_EQ(tops.size(), 6u);
}

TEST_F(GameDiceTest, ThrowsThatCannotBeFlownAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const eng::Vec3 refused[] = {{nan, 3, 9}, {0, inf, 0}, {0, 0, -inf}, {0, 1e9f, 0}, {0, 3, 150}};
    for (const eng::Vec3 v : refused) {
        SCOPED_TRACE(testing::Message() << v.x << "," << v.y << "," << v.z);
        eng::DevLog::ClearRecent();
        DiceScene s(5);
        RollRecord r;
        GameDice& d = s.Throw(v, r);
        EXPECT_TRUE(r.landed) << "the thrower gets its hand back at once";
        EXPECT_EQ(r.landedFrame, 0);
        EXPECT_FALSE(d.IsUsing());
        EXPECT_FALSE(d.GetGameObject().ActiveSelf());
        EXPECT_TRUE(eng::DevLog::Contains("PlayerDice", eng::LogLevel::Error));
        EXPECT_TRUE(eng::DevLog::Contains("the die is recycled without a result", eng::LogLevel::Error));
        s.Frames(180);
        EXPECT_FALSE(r.value.has_value());
        const eng::Vec3 p = d.GetTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    // The fastest throw allowed still flies.
    DiceScene s(5);
    RollRecord r;
    GameDice& d = s.Throw({0, 60, 80}, r);
    EXPECT_TRUE(d.IsUsing());
    EXPECT_FALSE(r.landed);
    EXPECT_EQ(d.DiceBody->Velocity(), eng::Vec3(0, 60, 80));
}

TEST_F(GameDiceTest, AFaceIsNeverReportedBeforeTheLandingNotice) {
    // Drifting in a world without gravity, far from anything: nothing gives the landing notice
    // before the die is still.
    Floating f;
    std::vector<std::string> calls;
    GameDice* d = f.s.pool->GetFreeDice();
    d->_minAngularVelocity = d->_maxAngularVelocity = eng::Vec3(0);
    d->Init({0, 0, 0});
    d->Roll({1, 0, 0}, [&](int, eng::Vec3) { calls.push_back("face"); }, [&] { calls.push_back("landing"); });
    f.s.Frames(200);
    EXPECT_EQ(calls, (std::vector<std::string>{"landing", "face"}));
}

TEST_F(GameDiceTest, ADieWhoseMotionTurnsNonFiniteIsRecycledWithoutAResult) {
    // As when something writes a broken position (the bodies themselves refuse non-finite speeds).
    DiceScene s(5);
    RollRecord r;
    GameDice& d = s.Throw({0, 3, 3}, r);
    s.Frames(5);
    ASSERT_FALSE(r.landed);
    d.GetTransform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 3, 3});
    s.Frames(180);
    EXPECT_TRUE(r.landed);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_FALSE(d.IsUsing());
    EXPECT_TRUE(eng::DevLog::Contains("PlayerDice", eng::LogLevel::Warn));
    const eng::Vec3 p = d.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(GameDiceTest, DiceRayLooksPastTheDieItself) {
    DiceScene s(5);
    RollRecord r;
    GameDice& d = s.Throw({0, 0, 2}, r);
    s.Frames(240);
    ASSERT_TRUE(r.value.has_value());
    ASSERT_NE(d.DiceRay, nullptr);
    EXPECT_EQ(d.DiceRay->RayResult({0, -1, 0}, 2), s.lane.ground);
    EXPECT_EQ(d.DiceRay->RayResult({0, 1, 0}, 5), nullptr);
    EXPECT_EQ(d.DiceRay->RayResult({0, 0, -1}, 100), s.lane.backWall);
}

}  // namespace
