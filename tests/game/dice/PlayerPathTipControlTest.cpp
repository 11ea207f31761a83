/*
 * Drives the die thrower with pointer events and checks what a finger's stroke turns into: a speed
 * rate from its upward length, a rotation rate from its direction, and a preview, a throw or
 * nothing. Events are pushed first and take effect when a frame runs, so the checks follow a
 * frame. Aiming brings a scene to the point where a drag is under way; the tests that need other
 * timing or raw pixels push their own events into a ThrowScene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;
using eng::PointerPhase;
using eng::Vec2;

class PlayerPathTipControlTest : public dl::test::Fixture {};

// A fresh level's thrower with the finger down at `from` and moved past the drag threshold along
// the bottom of the screen, so the next move is read from `from`.
struct Aiming {
    explicit Aiming(Vec2 from = {0, -400}, float disRate = PlayerPathTipControl::kDefaultDisRate)
        : from(from) {
        // Set before the first event, so the whole stroke is measured at this scale.
        t.thrower.Finger->DisRate = disRate;
        t.thrower.Control->Init();
        t.Frames(1);
        t.Finger(PointerPhase::Down, from);
        t.Frames(1);
        t.Finger(PointerPhase::Move, from + Vec2(-15, 0));
        t.Frames(1);
    }
    // The offset counts from the touch point, not from the last position, so successive calls do
    // not add up.
    void MoveBy(Vec2 d) {
        t.Finger(PointerPhase::Move, from + d);
        t.Frames(1);
    }
    PlayerPathTipControl& Finger() { return *t.thrower.Finger; }
    bool Previewing() { return t.thrower.Path->EnableUpdatePath; }
    ThrowScene t;
    Vec2 from;
};

TEST_F(PlayerPathTipControlTest, TheUpwardStrokeSetsTheStrength) {
    // The rate is the upward distance over 1000, held between 0.05 and 0.6: 300 gives 0.3, 900
    // would give 0.9 and stops at 0.6, and a downward stroke stays at 0.05. At that minimum there
    // is no preview.
    const struct {
        float up, rate;
        bool preview;
    } cases[] = {{50, 0.05f, false}, {60, 0.06f, true}, {300, 0.3f, true},
                 {600, 0.6f, true},  {900, 0.6f, true}, {-200, 0.05f, false}};
    for (const auto& c : cases) {
        Aiming a;
        a.MoveBy({0, c.up});
        EXPECT_NEAR(a.Finger().SpeedRate(), c.rate, 1e-5f) << c.up << " units up";
        EXPECT_EQ(a.Previewing(), c.preview) << c.up << " units up";
    }
}

TEST_F(PlayerPathTipControlTest, AtTwentyUnitsPerRateTheWholeRangeFitsInTwelveUnits) {
    // The same limits with a divisor of 20: 1.2 / 20 = 0.06 already previews, 12 / 20 = 0.6 is the
    // top, and 30 / 20 = 1.5 is cut to it.
    const struct {
        float up, rate;
        bool preview;
    } cases[] = {{1, 0.05f, false}, {1.2f, 0.06f, true}, {12, 0.6f, true}, {30, 0.6f, true}};
    for (const auto& c : cases) {
        Aiming a({0, -400}, 20);
        a.MoveBy({0, c.up});
        EXPECT_NEAR(a.Finger().SpeedRate(), c.rate, 1e-5f) << c.up;
        EXPECT_EQ(a.Previewing(), c.preview) << c.up;
    }
}

TEST_F(PlayerPathTipControlTest, TheStrokesDirectionSetsTheYaw) {
    // About 212 each way, which makes the diagonal strokes 300 long like the others.
    const float d = 300 * std::sqrt(0.5f);
    const struct {
        Vec2 stroke;
        // The angle from straight up as a share of 180 degrees, positive to the right: 90 degrees
        // gives 0.5, 45 gives 0.25.
        float rotationRate;
    } cases[] = {{{0, 300}, 0},  {{300, 0}, 0.5f}, {{-300, 0}, -0.5f},
                 {{0, -300}, 1}, {{d, d}, 0.25f},  {{-d, d}, -0.25f}};
    for (const auto& c : cases) {
        Aiming a;
        a.MoveBy(c.stroke);
        EXPECT_NEAR(a.Finger().RotationRate(), c.rotationRate, 1e-5f) << c.stroke.x << "," << c.stroke.y;
    }
    // Back where it started: no direction to read, so the last one stays.
    Aiming a;
    a.MoveBy({300, 0});
    a.MoveBy({0, 0});
    EXPECT_NEAR(a.Finger().RotationRate(), 0.5f, 1e-5f);
}

TEST_F(PlayerPathTipControlTest, StrokesAreMeasuredInCanvasUnitsWhateverTheScreen) {
    // 720 × 1280 pixels: the canvas is still 1080 × 1920 units, 2/3 pixel each.
    for (const float pixels : {200.0f, 400.0f}) {
        ThrowScene t;
        t.Scene().System<eng::CanvasSystem>().SetScreenSize({720, 1280});
        t.thrower.Control->Init();
        t.Frames(1);
        auto push = [&](PointerPhase phase, Vec2 px) {
            t.Scene().System<eng::PointerInput>().Push({.id = 0, .phase = phase, .position = px});
            t.Frames(1);
        };
        push(PointerPhase::Down, {360, 300});
        push(PointerPhase::Move, {350, 300});
        // One pixel is 1.5 units, so 200 pixels make 300 units and a rate of 0.3; 400 make 600 and
        // reach 0.6 without being cut.
        push(PointerPhase::Move, {360, 300 + pixels});
        EXPECT_NEAR(t.thrower.Finger->SpeedRate(), pixels * 1.5f / 1000.0f, 1e-4f) << pixels << " pixels";
    }
}

TEST_F(PlayerPathTipControlTest, ReleasingThrowsTheDieInHand) {
    Aiming a;
    // Taken while the die is in hand, so that the same die can be checked after the release.
    GameDice* die = a.t.thrower.Control->CurControlDice;
    a.MoveBy({0, 400});
    ASSERT_TRUE(a.Previewing());
    a.t.Finger(PointerPhase::Up, a.from + Vec2(0, 400));
    a.t.Frames(1);
    EXPECT_FALSE(a.t.thrower.Control->EnableThrowDice());
    EXPECT_FALSE(die->DiceBody->IsKinematic());
    EXPECT_FALSE(a.Finger().EnableDrag);
}

TEST_F(PlayerPathTipControlTest, AFingerLiftedInTheFrameOfItsFirstDragThrowsNothingThenOrLater) {
    ThrowScene t;
    t.thrower.Control->Init();
    t.Frames(1);
    GameDice* die = t.thrower.Control->CurControlDice;
    // No frame runs between these three events, so one frame handles them all. The stroke is 300
    // units up, long enough to preview had the finger stayed down.
    t.Finger(PointerPhase::Down, {0, -400});
    t.Finger(PointerPhase::Move, {0, -100});
    t.Finger(PointerPhase::Up, {0, -100});
    t.Frames(1);
    EXPECT_EQ(t.thrower.Control->CurControlDice, die);
    EXPECT_EQ(t.thrower.Finger->SpeedRate(), 0.0f) << "the stroke is forgotten";
    // Further frames would show a preview that starts late.
    t.Frames(3);
    EXPECT_FALSE(t.thrower.Path->EnableUpdatePath) << "no preview without a finger";
    // A plain tap afterwards throws nothing either.
    t.Finger(PointerPhase::Down, {100, 0});
    t.Frames(1);
    t.Finger(PointerPhase::Up, {100, 0});
    t.Frames(1);
    EXPECT_EQ(t.thrower.Control->CurControlDice, die);
    // Still kinematic: physics has not taken the die over.
    EXPECT_TRUE(die->DiceBody->IsKinematic());
}

TEST_F(PlayerPathTipControlTest, ACancelledTouchNeverThrows) {
    Aiming a;
    GameDice* die = a.t.thrower.Control->CurControlDice;
    a.MoveBy({0, 400});
    ASSERT_TRUE(a.Previewing());
    a.t.Finger(PointerPhase::Cancel, a.from + Vec2(0, 400));
    a.t.Frames(1);
    EXPECT_EQ(a.t.thrower.Control->CurControlDice, die);
    EXPECT_FALSE(a.Previewing());
    EXPECT_EQ(a.t.thrower.Aim->GetComponent<eng::LineRenderer>()->PositionCount(), 0);
    EXPECT_FALSE(a.t.thrower.Marker->ActiveSelf());
    a.t.Frames(3);
    EXPECT_FALSE(a.Previewing());
}

TEST_F(PlayerPathTipControlTest, ADragWithoutADieInHandCountsFromWhereTheDieCame) {
    Aiming a;
    DiceThrowControl& c = *a.t.thrower.Control;
    a.MoveBy({0, 200});
    a.t.Finger(PointerPhase::Up, a.from + Vec2(0, 200));
    a.t.Frames(1);
    ASSERT_FALSE(c.EnableThrowDice());
    c.EnableUpdate = true;
    c.CacheSpace = 0.2f;  // a die waits in the store for the landing

    // The next stroke starts while the die is in the air and goes on after the hand reloads.
    a.t.Finger(PointerPhase::Down, a.from);
    a.t.Frames(1);
    float y = 0;
    // The finger climbs 5 units a frame for at most 120 frames, until a new die is in hand.
    for (int i = 0; i < 120 && !c.EnableThrowDice(); ++i) {
        y += 5;
        a.MoveBy({0, y});
    }
    ASSERT_TRUE(c.EnableThrowDice());
    // Makes the last check telling: counted from the touch point, the rate would come out above
    // 0.2 instead of 0.1.
    EXPECT_GT(y, 100) << "the stroke went a long way up while the die flew";
    a.MoveBy({0, y});  // the die is in hand from this frame: the stroke counts from here
    a.MoveBy({0, y + 100});
    EXPECT_NEAR(a.Finger().SpeedRate(), 0.1f, 1e-5f);
}

}  // namespace
