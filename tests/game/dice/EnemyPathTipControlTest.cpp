#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/dice/EnemyPathTipControl.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;

class EnemyPathTipControlTest : public dl::test::Fixture {};

// A computer thrower's aim at the far end of the test lane, 1 unit up, driving its own preview
// with the scene's thrower (its die in hand lets the preview begin and throw).
struct EnemyAim {
    explicit EnemyAim(ThrowScene& t, eng::GameObject* target) {
        object = &t.Scene().CreateObject("EnemyAim");
        object->GetTransform().SetPosition({0, 1, 15});
        object->SetActive(false);
        control = &object->AddComponent<EnemyPathTipControl>();
        object->AddComponent<eng::LineRenderer>();
        tip = &object->AddComponent<DicePathTip>();
        tip->DiceThrowControl = t.thrower.Control;
        tip->PathTipControl = control;
        control->DicePathTip = tip;
        control->TrgetTrf = target;
        object->SetActive(true);
    }
    eng::GameObject* object = nullptr;
    EnemyPathTipControl* control = nullptr;
    DicePathTip* tip = nullptr;
};

TEST_F(EnemyPathTipControlTest, AimsAtItsTargetOnTheGround) {
    const struct {
        eng::Vec3 target;
        float rotationRate, speedRate;
    } cases[] = {
        {{0, 0, 5}, 1.0f, 0.78325f},        // straight down the lane, 10 away
        {{5, 0, 10}, 0.75f, 0.55385f},      // down and to the right
        {{-5, 0, 15}, 1.5f, 0.39163f},      // square to the left
        {{5, 0, 15}, 0.5f, 0.39163f},       // square to the right
        {{3, 3, 19}, 0.204833f, 0.39163f},  // up the lane, 5 away (the height does not count)
        {{0, 0, 15}, 1.0f, 0.0f},           // right underneath: the yaw stays
    };
    for (const auto& c : cases) {
        ThrowScene t;
        eng::GameObject& target = t.Scene().CreateObject("Target");
        target.GetTransform().SetPosition(c.target);
        EnemyAim e(t, &target);
        t.Frames(1);
        EXPECT_NEAR(e.control->TargetRotationRate, c.rotationRate, 1e-4f) << c.target.x << "," << c.target.z;
        EXPECT_NEAR(e.control->TargetSpeedRate, c.speedRate, 1e-4f) << c.target.x << "," << c.target.z;
    }
}

TEST_F(EnemyPathTipControlTest, ReleasesWhenBothNumbersHaveArrived) {
    ThrowScene t;
    t.thrower.Control->Init();
    eng::GameObject& target = t.Scene().CreateObject("Target");
    target.GetTransform().SetPosition({5, 0, 10});
    EnemyAim e(t, &target);
    EXPECT_EQ(e.control->RotationRate(), 1.0f);
    t.Frames(88);  // 1.47 s
    EXPECT_FALSE(e.control->RotationRateCompleted);
    t.Frames(4);  // 1.53 s
    EXPECT_TRUE(e.control->RotationRateCompleted);
    EXPECT_FLOAT_EQ(e.control->RotationRate(), 0.75f);
    EXPECT_TRUE(t.thrower.Control->EnableThrowDice()) << "the strength is still on its way";
    EXPECT_TRUE(e.tip->EnableUpdatePath);
    t.Frames(57);  // 2.48 s
    EXPECT_TRUE(t.thrower.Control->EnableThrowDice());
    t.Frames(4);  // 2.55 s
    EXPECT_TRUE(e.control->SpeedRateCompleted);
    ASSERT_FALSE(t.thrower.Control->EnableThrowDice()) << "thrown";

    // Along the last path shown: down and to the right, at very nearly the target's strength.
    GameDice* die = t.thrower.Pool->Caches.at(0);
    const eng::Vec3 v = die->DiceBody->Velocity();
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR(v.x / std::hypot(v.x, v.z), s, 1e-4f);
    EXPECT_NEAR(v.z / std::hypot(v.x, v.z), -s, 1e-4f);
    EXPECT_NEAR(std::hypot(v.x, v.z), 15 * 0.55385f, 0.05f);

    e.control->ResetState();
    EXPECT_EQ(e.control->SpeedRate(), 0.0f);
    EXPECT_EQ(e.control->RotationRate(), 1.0f);
    EXPECT_FALSE(e.control->SpeedRateCompleted);
}

}  // namespace
