// The walking base's animation calls on a unit whose figure has no animator (a bare figure, or none
// at all): Idle, GoHead and CheerUp are ignored, and nothing else about the unit changes.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

class StickmanAiTest : public dl::test::Fixture {};

TEST_F(StickmanAiTest, AUnitWithoutAnAnimatorIgnoresIdleGoHeadAndCheerUp) {
    for (bool bareFigure : {false, true}) {
        SCOPED_TRACE(bareFigure ? "a figure without an animator" : "no figure");
        CrowdScene s;
        StickmanAi::Stop();  // only the calls may move anything
        eng::GameObject& o = s.scene.CreateObject("Unit", s.content);
        o.GetTransform().SetLocalPosition({1, 0, 2});
        if (bareFigure) s.scene.CreateObject("Body", &o);
        auto& info = o.AddComponent<StickmanInfo>();
        info.Controller =
            &o.AddComponent<eng::CharacterController>(eng::CharacterControllerDef{.radius = 0.3f});
        info.StickmanType = StickmanType::Player;
        auto& ai = o.AddComponent<PlayerAi>();
        s.Frames(60);  // settled on the lane
        ASSERT_EQ(ai.AiAnimator, nullptr);
        const eng::Vec3 at = o.GetTransform().Position();
        const eng::Vec3 facing = o.GetTransform().Forward();
        const int32_t players = s.players->ExistCount();
        ASSERT_EQ(players, 1);

        ai.Idle();
        ai.GoHead();
        ai.CheerUp();
        s.Frames(2);

        EXPECT_EQ(o.GetTransform().Position(), at);
        EXPECT_EQ(o.GetTransform().Forward(), facing);
        EXPECT_TRUE(o.ActiveSelf());
        EXPECT_TRUE(info.IsUsing);
        EXPECT_FALSE(info.IsParked());
        EXPECT_EQ(s.players->ExistCount(), players);
        EXPECT_EQ(o.GetTransform().ChildCount(), bareFigure ? 1 : 0);

        // A unit made from its template has the animator, and the same call does reach it.
        StickmanInfo& made = s.Player({-1, 0, 2});
        made.GetComponent<PlayerAi>()->CheerUp();
        s.Frames(1);
        EXPECT_EQ(made.StickmanAnimator->CurrentStateName(), "cheer");
    }
}

}  // namespace
