#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/scene/SceneMgr.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;
using eng::PointerPhase;
using eng::Vec2;

class FingerThrowTest : public dl::test::Fixture {};

// Throws from a real finger on the real physics: up the lane, and off to each side, a die after
// another as the hand reloads.
TEST_F(FingerThrowTest, AStrokeThrowsTheDieWhereTheMarkerShows) {
    ThrowScene t(3);
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.EnableUpdate = true;
    c.CacheSpace = 1.0f;
    t.Frames(1);
    int face = -1;
    eng::Vec3 rest{0};
    c.RollWatch = [&](const GameDice&, int v, eng::Vec3 p) {
        face = v;
        rest = p;
    };
    for (Vec2 stroke : {Vec2(0, 400), Vec2(200, 500), Vec2(-150, 300)}) {
        for (int i = 0; i < 300 && !c.EnableThrowDice(); ++i) t.Frames(1);
        ASSERT_TRUE(c.EnableThrowDice());
        face = -1;
        const Vec2 from{0, -500};
        t.Finger(PointerPhase::Down, from);
        t.Frames(1);
        t.Finger(PointerPhase::Move, from + stroke * 0.5f);
        t.Frames(1);
        t.Finger(PointerPhase::Move, from + stroke);
        t.Frames(3);
        ASSERT_TRUE(t.thrower.Marker->ActiveSelf());
        const eng::Vec3 marker =
            SceneMgr::Instance->WorldPosition2ScenePosition(t.thrower.Marker->GetTransform().Position());
        t.Finger(PointerPhase::Up, from + stroke);
        t.Frames(1);
        EXPECT_FALSE(c.EnableThrowDice()) << "thrown";
        for (int i = 0; i < 600 && face < 0; ++i) t.Frames(1);
        ASSERT_GE(face, 1);
        EXPECT_LE(face, 6);
        // It lands on the marker and rolls on a little in the direction of the throw.
        const eng::Vec3 ahead = rest - marker;
        EXPECT_LT(glm::length(ahead), 2.5f) << stroke.x << "," << stroke.y;
        const eng::Vec3 way = glm::normalize(marker - eng::Vec3(0, 0, -15));
        EXPECT_GT(glm::dot(ahead, way), -0.5f) << "not short of the marker";
        EXPECT_FALSE(t.thrower.Marker->ActiveSelf()) << "the preview went when the die landed";
    }
}

}  // namespace
