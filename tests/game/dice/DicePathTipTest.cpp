/*
 * Checks the drawn throw preview against the ballistics worked out by hand. An aim control
 * supplies a speed rate and a rotation rate; DicePathTip turns them into a launch vector, fills a
 * line with points along the flight and puts a marker where it lands. Flight time and point count
 * follow from hand height, vertical speed and gravity, and are ready before a path is drawn. A
 * path is drawn only while the thrower has a die in hand, so tests that look at one call Init
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/dice/DiceThrowCallback.h"
#include "game/dice/PathTipControl.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;

class DicePathTipTest : public dl::test::Fixture {};

// A control the test moves by hand.
class HandAim : public PathTipControl {
public:
    void Set(float speedRate, float rotationRate) {
        SetSpeedRate(speedRate);
        SetRotationRate(rotationRate);
    }
    // Zeroes both rates, which lets the tests recognise a reset by SpeedRate reading 0.
    void ResetState() override { Set(0, 0); }
};

class BeginCounter : public DiceThrowCallback {
public:
    int begins = 0;
    void OnBeginDrag() override { ++begins; }
};

// A second preview of the test's own, `height` above a ground-level object at (0, 0, -15), aimed by
// hand and fed by the thrower of the scene (whose die in hand lets it begin).
struct OwnPreview {
    OwnPreview(ThrowScene& t, float height, float verSpeed = 3, float horSpeed = 15) {
        eng::Scene& s = t.Scene();
        object = &s.CreateObject("OwnPreview");
        object->GetTransform().SetPosition({0, height, -15});
        // Switched off while the parts are added and filled in, so the preview starts up with its
        // speeds and references already set. The tests read MoveTime right after construction,
        // without a frame in between.
        object->SetActive(false);
        aim = &object->AddComponent<HandAim>();
        line = &object->AddComponent<eng::LineRenderer>();
        marker = &s.CreateObject("OwnMarker");
        tip = &object->AddComponent<DicePathTip>();
        tip->VerSpeed = verSpeed;
        tip->HorSpeed = horSpeed;
        tip->LineDiTrf = marker;
        tip->DiceThrowControl = t.thrower.Control;
        tip->PathTipControl = aim;
        object->SetActive(true);
    }
    eng::GameObject* object = nullptr;
    eng::GameObject* marker = nullptr;
    HandAim* aim = nullptr;
    eng::LineRenderer* line = nullptr;
    DicePathTip* tip = nullptr;
};

// The tolerance applies to the straight-line distance between the points, not to each axis.
void ExpectNear(eng::Vec3 got, eng::Vec3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(glm::distance(got, want), 0, tolerance)
        << what << ": got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
        << want.y << ", " << want.z << ")";
}

TEST_F(DicePathTipTest, ThePathFromAHandAtLaneHeight) {
    ThrowScene t;
    t.thrower.Control->Init();
    OwnPreview p(t, 0);
    // Up at 3 and back to the same height takes 2 × 3 / 9.81 = 0.6116 s. In steps of 0.05 s that
    // is 12.2, rounded up to 13.
    EXPECT_NEAR(p.tip->MoveTime, 0.6116f, 1e-4f);
    EXPECT_EQ(p.tip->PointCount, 13);

    p.aim->Set(0.4f, 0);
    t.Frames(1);
    ASSERT_TRUE(p.tip->EnableUpdatePath);
    // One more than PointCount: points 0 to 12 lie 0.05 s apart, and the last is set at the exact
    // landing time.
    ASSERT_EQ(p.line->PositionCount(), 14);
    const eng::Vec3 start{0, 0, -15};
    ExpectNear(p.line->GetPosition(0), start, 1e-5f, "first point: the hand");
    // 0.05 s in: 6 × 0.05 along, 3 × 0.05 − 9.81 / 2 × 0.05² up.
    ExpectNear(p.line->GetPosition(1), start + eng::Vec3(0, 0.1377375f, 0.3f), 1e-5f, "second point");
    ExpectNear(p.line->GetPosition(12), start + eng::Vec3(0, 0.0342f, 3.6f), 1e-4f, "at 0.6 s");
    // The last at the whole flight time, back at the hand's height, 6 × 0.6116 along.
    ExpectNear(p.line->GetPosition(13), start + eng::Vec3(0, 0, 3.66972f), 1e-4f, "last point");
    // The marker sits 0.01 above the landing point.
    ExpectNear(p.marker->GetTransform().Position(), start + eng::Vec3(0, 0.01f, 3.66972f), 1e-4f, "marker");
    EXPECT_TRUE(p.marker->ActiveSelf());
}

TEST_F(DicePathTipTest, ThePathFromTheGamesHandOneUnitUp) {
    ThrowScene t;
    t.thrower.Control->Init();
    DicePathTip& tip = *t.thrower.Path;
    EXPECT_FLOAT_EQ(tip.Height, 1.0f);
    // From 1 unit up, 1 + 3t − 4.905t² reaches 0 at t = 0.85115. That is 17.02 steps, so 18
    // points, and at 6 units/s the die lands 5.10689 along.
    EXPECT_NEAR(tip.MoveTime, 0.85115f, 1e-4f);
    EXPECT_EQ(tip.PointCount, 18);

    HandAim& aim = t.thrower.Aim->AddComponent<HandAim>();
    tip.PathTipControl = &aim;
    aim.Set(0.4f, 0);
    t.Frames(1);
    const eng::LineRenderer& line = *t.thrower.Aim->GetComponent<eng::LineRenderer>();
    ASSERT_EQ(line.PositionCount(), 19);
    ExpectNear(line.GetPosition(18), {0, 0, -15 + 5.10689f}, 1e-4f, "last point, on the lane");
}

TEST_F(DicePathTipTest, SpeedRateByDistance) {
    ThrowScene t;
    const DicePathTip& tip = *t.thrower.Path;  // hand 1 up, 15 units/s at rate 1
    // The rate is distance / (15 × 0.85115), so 3 / 12.767 = 0.23498. Negative distances give
    // negative rates, without a limit at 0.
    const struct {
        float distance, rate;
    } cases[] = {{0, 0}, {3, 0.23498f}, {5.10689f, 0.4f}, {7.66034f, 0.6f}, {-2, -0.15665f}};
    for (const auto& c : cases)
        EXPECT_NEAR(tip.GetSpeedRateByDistance(c.distance), c.rate, 1e-4f) << c.distance;

    // A preview that cannot throw forward answers 0, never a division by zero.
    OwnPreview still(t, 0, 0, 15);
    EXPECT_EQ(still.tip->MoveTime, 0.0f);
    EXPECT_EQ(still.tip->GetSpeedRateByDistance(4), 0.0f);
    OwnPreview flat(t, 1, 3, 0);
    EXPECT_EQ(flat.tip->GetSpeedRateByDistance(4), 0.0f);
}

TEST_F(DicePathTipTest, ThrowVectorAndPathDirectionFollowTheYaw) {
    ThrowScene t;
    t.thrower.Control->Init();
    OwnPreview p(t, 0);
    const float s = std::sqrt(0.5f);
    // A rotation rate of 1 is a half turn, so 0.5 points right and 0.25 halfway between. The speed
    // rate scales only the horizontal part: 0.4 × 15 = 6 along, while the upward 3 stays.
    const struct {
        float rotationRate;
        eng::Vec3 forward;
    } cases[] = {{0, {0, 0, 1}}, {0.5f, {1, 0, 0}}, {-0.5f, {-1, 0, 0}}, {0.25f, {s, 0, s}}, {1, {0, 0, -1}}};
    for (const auto& c : cases) {
        ExpectNear(p.tip->GetThrowVector(0.4f, c.forward), c.forward * 6.0f + eng::Vec3(0, 3, 0), 1e-5f,
                   "vector");
        p.aim->Set(0.4f, c.rotationRate);
        t.Frames(1);
        const eng::Vec3 last = p.line->GetPosition(p.line->PositionCount() - 1);
        ExpectNear(last, eng::Vec3(0, 0, -15) + c.forward * 3.66972f, 1e-4f,
                   "landing at rotation rate " + std::to_string(c.rotationRate));
    }
}

// At 0.05 s a step this flight would need 408 points. The count is capped, yet the last point must
// still lie at the full flight time, 0.1 × 15 = 1.5 units/s along.
TEST_F(DicePathTipTest, ALongFlightKeepsItsEndWithACappedPointCount) {
    ThrowScene t;
    t.thrower.Control->Init();
    OwnPreview p(t, 0, 100, 15);  // 20.4 s in the air
    EXPECT_NEAR(p.tip->MoveTime, 20.387f, 1e-2f);
    EXPECT_EQ(p.tip->PointCount, DicePathTip::kMaxPointCount);
    p.aim->Set(0.1f, 0);
    t.Frames(1);
    ASSERT_EQ(p.line->PositionCount(), DicePathTip::kMaxPointCount + 1);
    ExpectNear(p.line->GetPosition(DicePathTip::kMaxPointCount), {0, 0, -15 + 1.5f * p.tip->MoveTime}, 1e-2f,
               "last point");
}

TEST_F(DicePathTipTest, AGravityThatDoesNotPullDownIsReplaced) {
    ThrowScene t;
    // Set before the preview is built, because gravity goes into the flight time worked out at its
    // start. An upward pull would never bring the die back down.
    t.dice.world->SetGravity({0, 2, 0});
    OwnPreview p(t, 0);
    EXPECT_TRUE(eng::DevLog::Contains("does not pull down"));
    EXPECT_FLOAT_EQ(p.tip->Gravity(), -9.81f);
    EXPECT_NEAR(p.tip->MoveTime, 0.6116f, 1e-4f);
}

TEST_F(DicePathTipTest, TheDieLeavesOnTheLastPathShown) {
    ThrowScene t;
    HandAim& aim = t.thrower.Aim->AddComponent<HandAim>();
    t.thrower.Path->PathTipControl = &aim;  // before the preview's first frame binds to it
    BeginCounter& receiver = t.thrower.Root->AddComponent<BeginCounter>();
    t.thrower.Control->ResultCallBack = &receiver;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    GameDice* die = c.CurControlDice;

    aim.Set(0.4f, 0.25f);
    t.Frames(1);
    EXPECT_EQ(receiver.begins, 1);
    t.Frames(3);
    EXPECT_EQ(receiver.begins, 1) << "told once per drag";
    // The finger moves again and lifts in the same frame, before another path is drawn.
    aim.Set(0.6f, -0.5f);
    // The preview hooks itself to the control's OnHandUp, so an empty one means it never bound to
    // this aim.
    ASSERT_TRUE(aim.OnHandUp);
    aim.OnHandUp();
    ASSERT_FALSE(c.EnableThrowDice());
    const float s = std::sqrt(0.5f);
    // The launch uses the drawn 0.4 and 45°, giving 6 units/s split evenly over x and z. The newer
    // 0.6 and -0.5 would have sent the die left at 9.
    ExpectNear(die->DiceBody->Velocity(), {s * 6, 3, s * 6}, 1e-4f, "launch velocity");

    // Frozen while the die flies, gone when it lands; the control starts again from nothing.
    const eng::LineRenderer& line = *t.thrower.Aim->GetComponent<eng::LineRenderer>();
    t.Frames(5);
    EXPECT_EQ(line.PositionCount(), 19);
    EXPECT_TRUE(t.thrower.Marker->ActiveSelf());
    for (int i = 0; i < 120 && !c.ThrowEnded(); ++i) t.Frames(1);
    ASSERT_TRUE(c.ThrowEnded());
    EXPECT_EQ(line.PositionCount(), 0);
    EXPECT_FALSE(t.thrower.Marker->ActiveSelf());
    EXPECT_EQ(aim.SpeedRate(), 0.0f);
}

TEST_F(DicePathTipTest, StopHidesThePreviewAndResetsTheControl) {
    ThrowScene t;
    t.thrower.Control->Init();
    OwnPreview p(t, 0);
    p.aim->Set(0.3f, 0.1f);
    t.Frames(2);
    // The preview has to be up first, or the checks after Stop would pass without it doing
    // anything.
    ASSERT_TRUE(p.tip->EnableUpdatePath);
    p.tip->Stop();
    EXPECT_FALSE(p.tip->EnableUpdatePath);
    EXPECT_EQ(p.line->PositionCount(), 0);
    EXPECT_FALSE(p.marker->ActiveSelf());
    EXPECT_EQ(p.aim->SpeedRate(), 0.0f);
}

}  // namespace
