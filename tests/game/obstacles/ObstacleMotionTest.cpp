// The moving obstacles: the slide's turning points, the turn per step, the lift's rests and moves,
// and what switching a lift off and on, or killing its move, does to it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/obstacles/ObstacleMove.h"
#include "game/obstacles/ObstacleMoveY.h"
#include "game/obstacles/OsbtacleRotate.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

class ObstacleMotionTest : public dl::test::Fixture {
protected:
    // Frames of exactly one physics step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(0.02f);
    }
    // Made switched off, so that the settings are in before it first wakes, as the layouts do it.
    template <class T>
    T& Make(Vec3 at = {0, 0, 0}) {
        eng::GameObject& o = scene.CreateObject("Obstacle");
        o.SetActive(false);
        o.GetTransform().SetLocalPosition(at);
        return o.AddComponent<T>();
    }
    eng::Scene scene{1};
};

TEST_F(ObstacleMotionTest, ASlideTurnsOnceItHasReachedEitherEnd) {
    ObstacleMove& m = Make<ObstacleMove>({5, 0, 5});
    m.MoveDistance = 1;
    m.MoveStep = 0.3f;
    m.StartMoveDir = 1;
    m.GetGameObject().SetActive(true);
    EXPECT_EQ(m.GetTransform().LocalPosition(), Vec3(0, 0, 0)) << "it starts from the middle of its sweep";
    const std::vector<float> expected = {0.3f, 0.6f,  0.9f,  1.2f,  0.9f,  0.6f,  0.3f,
                                         0.0f, -0.3f, -0.6f, -0.9f, -1.2f, -0.9f, -0.6f};
    std::vector<float> xs;
    for (size_t i = 0; i < expected.size(); ++i) {
        Steps(1);
        xs.push_back(m.GetTransform().LocalPosition().x);
    }
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "step " << i + 1;

    // Switched on again it starts over from the middle, heading its start direction, here −x.
    m.StartMoveDir = -1;
    m.GetGameObject().SetActive(false);
    m.GetGameObject().SetActive(true);
    Steps(1);
    EXPECT_NEAR(m.GetTransform().LocalPosition().x, -0.3f, 1e-5f);
}

TEST_F(ObstacleMotionTest, ATurnAddsItsStepEveryPhysicsStepFromItsParentsHeading) {
    eng::GameObject& parent = scene.CreateObject("Place");
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    OsbtacleRotate& r = Make<OsbtacleRotate>();
    r.GetGameObject().GetTransform().SetParent(&parent.GetTransform(), false);
    r.GetTransform().SetLocalEulerAngles({0, 45, 0});
    r.RotateStep = 30;
    r.GetGameObject().SetActive(true);
    struct Case {
        int steps;
        float yaw;  // local
    };
    int done = 0;
    for (Case c : {Case{0, 0}, Case{1, 30}, Case{2, 60}, Case{11, 330}, Case{12, 0}, Case{13, 30}}) {
        Steps(c.steps - done);
        done = c.steps;
        const Vec3 forward = r.GetTransform().Forward();
        const float world = (90 + c.yaw) * eng::kDeg2Rad;
        EXPECT_NEAR(forward.x, std::sin(world), 1e-4f) << c.steps << " steps";
        EXPECT_NEAR(forward.z, std::cos(world), 1e-4f) << c.steps << " steps";
        EXPECT_NEAR(forward.y, 0, 1e-5f);
    }
}

// A lift made at its high end, resting 0.5 s there and 0.25 s at the low end, in frames of 1/16 s:
// it rests 8 frames, moves down for 0.65 s, rests, moves up, rests again.
class LiftTest : public ObstacleMotionTest {
protected:
    static constexpr float kFrame = 1 / 16.0f;
    void SetUp() override {
        ObstacleMotionTest::SetUp();
        lift = &Make<ObstacleMoveY>({2, 1, 3});
        lift->HighY = 1;
        lift->LowY = -1;
        lift->HighStaySpace = 0.5f;
        lift->LowStaySpace = 0.25f;
        lift->GetGameObject().SetActive(true);
    }
    float Y() const { return lift->GetTransform().LocalPosition().y; }
    // Heights frame by frame for `seconds`.
    std::vector<float> Run(float seconds) {
        std::vector<float> ys;
        for (int f = 0; f < static_cast<int>(seconds / kFrame + 0.5f); ++f) {
            scene.Tick(kFrame);
            ys.push_back(Y());
        }
        return ys;
    }
    ObstacleMoveY* lift = nullptr;
};

// In frames of 1/16 s: at rest on top in frames 1-7; the move down starts in frame 8 (0.5 s) and
// is done within 0.65 s, by frame 18 (1.125 s); at rest at the bottom until the quarter second is
// up in frame 22, when it starts up; on top again by frame 32 (2 s); down again from frame 40 (2.5 s).
TEST_F(LiftTest, RestsAtEachEndForItsStayTimeAndMovesBetweenThemIn065Seconds) {
    EXPECT_EQ(lift->OriPosition, Vec3(2, 1, 3));
    const std::vector<float> ys = Run(3.0f);
    auto at = [&](float seconds) { return ys[static_cast<size_t>(seconds / kFrame + 0.5f) - 1]; };
    for (float t = kFrame; t < 0.5f; t += kFrame) EXPECT_EQ(at(t), 1.0f) << t << " s";
    EXPECT_LT(at(0.5f), 1.0f) << "it leaves the top once its rest is up";
    EXPECT_GT(at(0.75f), -1.0f);
    EXPECT_LT(at(1.0f), at(0.75f));
    EXPECT_EQ(at(1.125f), -1.0f) << "down 0.65 s after it left";
    EXPECT_EQ(at(1.3125f), -1.0f);
    EXPECT_GT(at(1.375f), -1.0f) << "up again after a quarter second at the bottom";
    EXPECT_LT(at(1.625f), 1.0f);
    EXPECT_EQ(at(2.0f), 1.0f);
    EXPECT_EQ(at(2.4375f), 1.0f) << "at rest on top for half a second again";
    EXPECT_LT(at(2.5f), 1.0f) << "and down again";
    for (float y : ys) {
        EXPECT_LE(y, 1.0f);
        EXPECT_GE(y, -1.0f);
    }
    EXPECT_EQ(lift->GetTransform().LocalPosition().x, 2.0f) << "it moves only up and down";
}

TEST_F(LiftTest, MadeBelowItsHighEndItRisesFirst) {
    ObstacleMoveY& low = Make<ObstacleMoveY>({0, -1, 0});
    low.HighY = 1;
    low.LowY = -1;
    low.HighStaySpace = 0.5f;
    low.LowStaySpace = 0.25f;
    low.GetGameObject().SetActive(true);
    Run(0.5f);
    EXPECT_GT(low.GetTransform().LocalPosition().y, -1.0f) << "after the low rest it is on its way up";
}

// Switched off and on in the middle of a move, it starts over where it was made with a full rest:
// the move it was making is gone, not running on against the new one.
TEST_F(LiftTest, SwitchedOffAndOnMidMoveItStartsOverWithNoOldMoveLeft) {
    Run(0.75f);
    ASSERT_LT(Y(), 1.0f);
    ASSERT_GT(Y(), -1.0f);
    lift->GetGameObject().SetActive(false);
    lift->GetGameObject().SetActive(true);
    EXPECT_EQ(Y(), 1.0f);
    const std::vector<float> rest = Run(0.4375f);
    for (size_t f = 0; f < rest.size(); ++f) EXPECT_EQ(rest[f], 1.0f) << "frame " << f << " of the new rest";
    Run(0.6875f);
    EXPECT_EQ(Y(), -1.0f) << "then it goes down as ever";
}

// A move that something else killed (a sweep of the tweens) does not leave the lift frozen where
// it was: it goes on to the end it was heading for, and on with its cycle.
TEST_F(LiftTest, AMoveKilledMidWayIsTakenUpAgain) {
    Run(0.75f);
    const float stopped = Y();
    ASSERT_GT(stopped, -1.0f);
    EXPECT_GT(scene.Tweens().Kill(lift->GetTransform()), 0);
    Run(0.75f);
    EXPECT_EQ(Y(), -1.0f) << "it went on down after the kill";
    Run(1.0f);
    EXPECT_GT(Y(), -1.0f) << "and up again after its rest";
}

// Switched off in the middle of a move (its layout hidden), it stays where it was: nothing moves
// it while it is off.
TEST_F(LiftTest, SwitchedOffMidMoveItStaysPutWhileOff) {
    Run(0.75f);
    const float y = Y();
    lift->GetGameObject().SetActive(false);
    Run(1.0f);
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

}  // namespace
