// Contact callbacks from Bullet's pairs: once per new pair, to both sides, filtered by layers.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace dl::test {
namespace {

using eng::Rigidbody;
using eng::Vec3;

using ContactTest = PhysicsTest;

TEST_F(ContactTest, ANewPairReportsOnceToBothSidesWithTheOtherSide) {
    eng::GameObject& ground = Ground();
    auto& groundLog = ground.AddComponent<ContactRecorder>();
    eng::GameObject& die = Die("Die", {0, 1, 0});
    auto& dieLog = die.AddComponent<ContactRecorder>();
    Step(200);  // falls, lands, settles: one touch all along
    ASSERT_EQ(dieLog.collisions.size(), 1u);
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    const eng::Collision& d = dieLog.collisions[0];
    EXPECT_EQ(d.gameObject, &ground);
    EXPECT_EQ(d.collider, ground.GetComponent<eng::BoxCollider>());
    EXPECT_EQ(d.rigidbody, nullptr);
    EXPECT_NEAR(d.normal.y, 1, 1e-3f);       // from the ground towards the die
    EXPECT_LT(d.relativeVelocity.y, -3.0f);  // the die came down at about 4 m/s
    EXPECT_NEAR(d.point.y, 0, 0.06f);        // within the step's sinking-in at about 4 m/s
    const eng::Collision& g = groundLog.collisions[0];
    EXPECT_EQ(g.gameObject, &die);
    EXPECT_EQ(g.rigidbody, die.GetComponent<Rigidbody>());
    EXPECT_NEAR(g.normal.y, -1, 1e-3f);
    EXPECT_GT(g.relativeVelocity.y, 3.0f);
}

TEST_F(ContactTest, APairThatPartsAndTouchesAgainReportsAgain) {
    Ground();
    eng::GameObject& die = Die("Die", {0, 1, 0});
    auto& log = die.AddComponent<ContactRecorder>();
    Step(100);
    ASSERT_EQ(log.collisions.size(), 1u);
    die.GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    Step(100);
    EXPECT_EQ(log.collisions.size(), 2u);
}

// A die that pulses wider and back while it rests, a ground rescaled under it and a box resized
// by code keep touching (only the extents across the contact change): one report each, not one per
// step.
TEST_F(ContactTest, ResizingAColliderThatTouchesKeepsThePairsFirstReport) {
    enum class Change { ScaleDie, ScaleGround, ResizeDieBox };
    for (Change change : {Change::ScaleDie, Change::ScaleGround, Change::ResizeDieBox}) {
        SCOPED_TRACE(static_cast<int>(change));
        eng::GameObject& ground = Ground();
        auto& groundLog = ground.AddComponent<ContactRecorder>();
        eng::GameObject& die = Die("Die", {0, 0.25f, 0});
        auto& dieLog = die.AddComponent<ContactRecorder>();
        Step(50);
        ASSERT_EQ(dieLog.collisions.size(), 1u);
        for (int i = 0; i < 10; ++i) {
            const Vec3 wide = i % 2 ? Vec3(1) : Vec3(1.2f, 1, 1.2f);
            if (change == Change::ScaleDie) die.GetTransform().SetLocalScale(wide);
            if (change == Change::ScaleGround) ground.GetTransform().SetLocalScale(wide);
            if (change == Change::ResizeDieBox) die.GetComponent<eng::BoxCollider>()->SetSize(0.5f * wide);
            Step(1);
        }
        EXPECT_EQ(dieLog.collisions.size(), 1u);
        EXPECT_EQ(groundLog.collisions.size(), 1u);
        // Lifted off and dropped again it is a new touch.
        die.GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
        Step(100);
        EXPECT_EQ(dieLog.collisions.size(), 2u);
        scene.Destroy(ground);
        scene.Destroy(die);
        Step(1);
    }
}

TEST_F(ContactTest, TwoBodiesMeetingReportToEachOther) {
    eng::GameObject& a = Die("A", {-1, 5, 0}, {.useGravity = false});
    eng::GameObject& b = Die("B", {1, 5, 0}, {.useGravity = false});
    auto& la = a.AddComponent<ContactRecorder>();
    auto& lb = b.AddComponent<ContactRecorder>();
    a.GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    b.GetComponent<Rigidbody>()->SetVelocity({-4, 0, 0});
    Step(30);
    ASSERT_EQ(la.collisions.size(), 1u);
    ASSERT_EQ(lb.collisions.size(), 1u);
    EXPECT_EQ(la.collisions[0].gameObject, &b);
    EXPECT_EQ(lb.collisions[0].gameObject, &a);
    EXPECT_NEAR(la.collisions[0].normal.x, -1, 1e-2f);  // b pushes a back towards -x
    EXPECT_NEAR(la.collisions[0].relativeVelocity.x, 8, 0.5f);
}

TEST_F(ContactTest, LayersThatDoNotCollideNeitherTouchNorReport) {
    World().SetLayerCollision(9, 5, false);
    EXPECT_FALSE(World().LayersCollide(5, 9));
    EXPECT_TRUE(World().LayersCollide(9, 0));
    Ground(5);
    eng::GameObject& die = Die("Die", {0, 1, 0});
    auto& log = die.AddComponent<ContactRecorder>();
    Step(50);
    EXPECT_TRUE(log.collisions.empty());
    EXPECT_LT(die.GetTransform().Position().y, -1);  // fell through

    // Switching the pair back on makes them meet again.
    World().SetLayerCollision(5, 9, true);
    die.GetTransform().SetPosition({0, 1, 0});
    die.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Step(50);
    EXPECT_EQ(log.collisions.size(), 1u);
    EXPECT_NEAR(die.GetTransform().Position().y, 0.25f, 0.03f);
}

TEST_F(ContactTest, ChangingAnObjectsLayerIsSeenAtTheNextStep) {
    World().SetLayerCollision(9, 18, false);
    eng::GameObject& ground = Ground();
    eng::GameObject& die = Die("Die", {0, 1, 0});
    ground.SetLayer(18);
    Step(50);
    EXPECT_LT(die.GetTransform().Position().y, -1);
}

TEST_F(ContactTest, OutOfRangeLayersAreReportedAndIgnored) {
    World().SetLayerCollision(3, 40, false);
    EXPECT_TRUE(eng::DevLog::Contains("outside 0-31", eng::LogLevel::Error));
    EXPECT_FALSE(World().LayersCollide(3, 40));
    EXPECT_TRUE(World().LayersCollide(3, 31));
}

TEST_F(ContactTest, TriggersReportToBothSidesAndDoNotBlock) {
    eng::GameObject& zone = scene.CreateObject("Zone");
    zone.GetTransform().SetPosition({0, 0, 0});
    auto& trigger = zone.AddComponent<eng::BoxCollider>(Vec3(4, 1, 4), Vec3(0), true);
    auto& zoneLog = zone.AddComponent<ContactRecorder>();
    eng::GameObject& die = Die("Die", {0, 2, 0});
    auto& dieLog = die.AddComponent<ContactRecorder>();
    Step(60);
    EXPECT_LT(die.GetTransform().Position().y, -1);  // passed through
    ASSERT_EQ(zoneLog.triggers.size(), 1u);
    EXPECT_EQ(zoneLog.triggers[0], die.GetComponent<eng::BoxCollider>());
    ASSERT_EQ(dieLog.triggers.size(), 1u);
    EXPECT_EQ(dieLog.triggers[0], &trigger);
    EXPECT_TRUE(dieLog.collisions.empty());
}

TEST_F(ContactTest, NoReportReachesAnObjectSwitchedOffByTheFirstReport) {
    // A die touching a hazard is recycled at once; the hazard's own report must not find it on.
    struct SwitchOff : eng::Component {
        void OnCollisionEnter(const eng::Collision& c) override { c.gameObject->SetActive(false); }
        bool WantsFrameCalls() const override { return false; }
    };
    eng::GameObject& hazard = Ground(18);
    hazard.AddComponent<SwitchOff>();
    eng::GameObject& die = Die("Die", {0, 1, 0});
    auto& log = die.AddComponent<ContactRecorder>();
    Step(60);
    EXPECT_FALSE(die.ActiveSelf());
    EXPECT_TRUE(log.collisions.empty());
}

TEST_F(ContactTest, ABodySwitchedOffByOneReportLeavesTheOtherNewPairsOfThatStepSafe) {
    // The die lands on the seam of two boxes: two new pairs in one step; the first report
    // recycles the die, which frees its Bullet body before the second pair is reported.
    struct Recycle : eng::Component {
        int calls = 0;
        void OnCollisionEnter(const eng::Collision&) override {
            ++calls;
            GetGameObject().SetActive(false);
        }
        bool WantsFrameCalls() const override { return false; }
    };
    eng::GameObject& left = Box("Left", {-1, -0.5f, 0}, {2, 1, 2});
    eng::GameObject& right = Box("Right", {1, -0.5f, 0}, {2, 1, 2});
    auto& leftLog = left.AddComponent<ContactRecorder>();
    auto& rightLog = right.AddComponent<ContactRecorder>();
    eng::GameObject& die = Die("Die", {0, 0.6f, 0});
    auto& r = die.AddComponent<Recycle>();
    Step(60);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(die.ActiveSelf());
    // The pair reported first reached both sides; the other found the die gone.
    EXPECT_EQ(leftLog.collisions.size() + rightLog.collisions.size(), 1u);
}

}  // namespace
}  // namespace dl::test
