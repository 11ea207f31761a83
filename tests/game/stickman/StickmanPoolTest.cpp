#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/scene/CloudEffect.h"
#include "game/stickman/StickmanHelper.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;
using P = StickManPrefabType;

class StickmanPoolTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        StickmanAi::Stop();  // units stay where they are put
    }
};

TEST_F(StickmanPoolTest, BloodFollowsTheSizeClassTextExactly) {
    const struct {
        const char* text;
        int blood;
    } cases[] = {{"Stickman_x1", 1},  {"Stickman_x1.5", 1},
                 {"Stickman_x2", 3},  {"Stickman_x2.5", 4},
                 {"Stickman_x3", 5},  {"Stickman_x3.5", 7},
                 {"Stickman_x4", 8},  {"Stickman_x4.5", 10},
                 {"Stickman_x5", 15}, {"", 1},
                 {"stickman_x5", 1},  {"Stickman_x5 ", 1},
                 {"Stickman_x6", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(StickmanHelper::Instance().GetStickmanBlood(c.text), c.blood) << c.text;
}

TEST_F(StickmanPoolTest, ParkedUnitsComeBackFirstParkedFirstAndOnlyForTheirSideAndClass) {
    CrowdScene s;
    StickmanInfo& a = s.Enemy({0, 0, 5}, P::Stickman_x2);
    StickmanInfo& b = s.Enemy({1, 0, 5}, P::Stickman_x2);
    StickmanInfo& other = s.Enemy({2, 0, 5}, P::Stickman_x3);
    b.Hide();
    a.Hide();
    other.Hide();
    EXPECT_FALSE(a.IsUsing);
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(s.buffer->ParkedCount(), 3);

    // A player of the same class is a different kind: a new object.
    StickmanInfo* player = s.creator->CreateStickman(StickmanType::Player, P::Stickman_x1_5, "Blue");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(s.buffer->ParkedCount(), 3);

    EXPECT_EQ(s.creator->CreateStickman(StickmanType::Enemy, P::Stickman_x2, "Red"), &b);
    EXPECT_EQ(s.creator->CreateStickman(StickmanType::Enemy, P::Stickman_x2, "Red"), &a);
    StickmanInfo* fresh = s.creator->CreateStickman(StickmanType::Enemy, P::Stickman_x2, "Red");
    EXPECT_NE(fresh, &a);
    EXPECT_NE(fresh, &b);
    EXPECT_EQ(s.buffer->ParkedCount(StickmanType::Enemy, P::Stickman_x3), 1);
    EXPECT_EQ(s.creator->StickmanInfos().size(), 5u);  // a, b, other, player, fresh
}

TEST_F(StickmanPoolTest, AReusedUnitTakesTheRequestedColour) {
    CrowdScene s;
    StickmanInfo& u = s.Enemy({0, 0, 5}, P::Stickman_x1, "Yellow");
    EXPECT_EQ(u.StickmanRender->SharedMaterial()->Name(), "Yellow");
    u.Hide();
    StickmanInfo& again = s.Enemy({0, 0, 5}, P::Stickman_x1, "Green");
    ASSERT_EQ(&again, &u);
    EXPECT_EQ(again.StickmanColor, "Green");
    EXPECT_EQ(again.StickmanRender->SharedMaterial()->Name(), "Green");
    EXPECT_TRUE(again.IsUsing);
    EXPECT_EQ(again.GetGameObject().Parent(), s.content);
}

TEST_F(StickmanPoolTest, UnitsStandOnTheContainerFloorAndKeepTheirWidth) {
    CrowdScene s;
    s.content->GetTransform().SetPosition({0, 2, 0});
    StickmanInfo& u = s.Enemy({0, 0, 0});
    u.SetPosition({1, 5, 2});
    EXPECT_EQ(u.GetTransform().LocalPosition(), eng::Vec3(1, 0, 2));

    // Width is the controller's radius times the scale the unit was made with.
    StickmanClassDef big{.sizeClass = "Stickman_x2", .scale = 2, .radius = 0.3f};
    StickmanTemplatesDef def = StickmanTemplates::DefaultDef();
    def.enemies = {big};
    CrowdScene t(1, def);
    StickmanInfo& w = t.Enemy({0, 0, 0}, P::Stickman_x2);
    EXPECT_FLOAT_EQ(w.Width(), 1.2f);
    w.GetTransform().SetLocalScale(eng::Vec3(1));
    EXPECT_FLOAT_EQ(w.Width(), 1.2f);
    w.ReSize();
    EXPECT_EQ(w.GetTransform().LocalScale(), eng::Vec3(2));
}

TEST_F(StickmanPoolTest, EmptyNegativeAndUnknownGroupsMakeNothing) {
    CrowdScene s;
    EXPECT_TRUE(s.Enemies({0, 0, 0}, 0).empty());
    EXPECT_TRUE(s.Enemies({0, 0, 0}, -3).empty());
    EXPECT_TRUE(eng::DevLog::Contains("a group of -3"));
    EXPECT_TRUE(s.Enemies({0, 0, 0}, 2, "Stickman_x9").empty());
    EXPECT_TRUE(eng::DevLog::Contains("no enemy template \"Stickman_x9\"", eng::LogLevel::Error));
    EXPECT_TRUE(s.creator->StickmanInfos().empty());
    // A colour without a material: the unit is made, its look left alone, and it is reported.
    StickmanInfo& u = s.Enemy({0, 0, 0}, P::Stickman_x1, "Purple");
    EXPECT_EQ(u.StickmanColor, "Purple");
    EXPECT_TRUE(eng::DevLog::Contains("no material for colour \"Purple\"", eng::LogLevel::Error));
}

TEST_F(StickmanPoolTest, AUnitSwitchedOffWithItsParentIsParkedOnceAndHandedOutOnce) {
    CrowdScene s;
    StickmanInfo& u = s.Enemy({0, 0, 5});
    s.content->SetActive(false);
    EXPECT_EQ(s.buffer->ParkedCount(), 0) << "still on the lane, only hidden with its container";
    EXPECT_TRUE(u.IsUsing);
    s.content->SetActive(true);
    EXPECT_EQ(s.buffer->ParkedCount(), 0);
    // A new request makes a new unit instead of handing out the one in play.
    StickmanInfo& v = s.Enemy({1, 0, 5});
    EXPECT_NE(&v, &u);

    // Hidden while its container is off, it is parked once, and stays parked when the container
    // comes back.
    s.content->SetActive(false);
    u.Hide();
    EXPECT_EQ(s.buffer->ParkedCount(), 1);
    s.content->SetActive(true);
    EXPECT_FALSE(u.GetGameObject().ActiveInHierarchy());
    v.Hide();
    EXPECT_EQ(s.buffer->ParkedCount(), 2);
    EXPECT_EQ(&s.Enemy({0, 0, 5}), &u);
    EXPECT_EQ(&s.Enemy({0, 0, 5}), &v);
    EXPECT_EQ(s.buffer->ParkedCount(), 0);
    EXPECT_EQ(s.creator->StickmanInfos().size(), 2u);
}

TEST_F(StickmanPoolTest, AUnitSwitchedOnBehindThePoolsBackIsNotHandedOutAgain) {
    CrowdScene s;
    StickmanInfo& u = s.Enemy({0, 0, 5});
    u.Hide();
    u.Show();  // back in play without the pool
    EXPECT_EQ(s.buffer->ParkedCount(), 0);
    EXPECT_NE(&s.Enemy({0, 0, 5}), &u);
    u.Hide();
    u.Recycle();  // a second park of a parked unit is refused
    EXPECT_EQ(s.buffer->ParkedCount(), 1);
    EXPECT_EQ(&s.Enemy({0, 0, 5}), &u);
    EXPECT_EQ(s.buffer->ParkedCount(), 0);
}

// A unit destroyed outright (not parked by the game) leaves the pool and the creator's list however
// it stood: the next request of its class takes the unit parked behind it, or makes a fresh one, and
// a level reset never walks it.
TEST_F(StickmanPoolTest, ADestroyedUnitLeavesThePoolAndTheCreatorsList) {
    enum class Stood { Parked, BackBehindThePoolsBack, InPlay };
    for (Stood stood : {Stood::Parked, Stood::BackBehindThePoolsBack, Stood::InPlay}) {
        SCOPED_TRACE(static_cast<int>(stood));
        CrowdScene s;
        StickmanInfo& gone = s.Enemy({0, 0, 5}, P::Stickman_x2);
        StickmanInfo& behind = s.Enemy({1, 0, 5}, P::Stickman_x2);
        if (stood != Stood::InPlay) gone.Hide();
        if (stood == Stood::BackBehindThePoolsBack) gone.Show();
        behind.Hide();
        s.scene.Destroy(gone.GetGameObject());
        s.Frames(1);

        const auto& listed = s.creator->StickmanInfos();
        EXPECT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed.back(), &behind);
        EXPECT_EQ(s.buffer->ParkedCount(StickmanType::Enemy, P::Stickman_x2), 1);
        EXPECT_EQ(s.buffer->ParkedCount(), 1);

        EXPECT_EQ(&s.Enemy({0, 0, 5}, P::Stickman_x2), &behind) << "the unit parked behind it comes next";
        StickmanInfo& fresh = s.Enemy({0, 0, 5}, P::Stickman_x2);
        EXPECT_NE(&fresh, &behind);
        EXPECT_TRUE(fresh.IsUsing);
        EXPECT_TRUE(fresh.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(s.creator->StickmanInfos().size(), 2u) << "a fresh unit was made";
        EXPECT_EQ(s.buffer->ParkedCount(), 0);
    }
}

TEST_F(StickmanPoolTest, ALeavingUnitLeavesAPuffOfItsColourWhereItStood) {
    CrowdScene s;
    StickmanInfo& u = s.Enemy({2, 0, 4}, P::Stickman_x2, "Green");
    const eng::Vec3 at = u.GetTransform().Position();
    u.Hide();
    ASSERT_EQ(s.clouds->Effects.size(), 1u);
    const CloudEffect& puff = *s.clouds->Effects[0];
    EXPECT_EQ(puff.ColorId, "Green");
    EXPECT_TRUE(puff.IsUsing());
    const float scale = u.Scale();  // 1.0 for "Stickman_x2"
    const eng::Vec3 p = puff.Effect->GetTransform().Position();
    EXPECT_NEAR(p.x, at.x, 1e-5f);
    EXPECT_NEAR(p.y, at.y + 0.4f * scale, 1e-5f);
    EXPECT_NEAR(p.z, at.z, 1e-5f);
    EXPECT_NEAR(puff.Effect->GetTransform().LocalScale().x, 1.65f * scale, 1e-5f);

    // Silenced while the lane is cleared: no puff plays.
    CloudEffect::EffectEnable(false);
    StickmanInfo& w = s.Enemy({0, 0, 4}, P::Stickman_x1, "Red");
    w.Hide();
    for (const auto& e : s.clouds->Effects) EXPECT_FALSE(e->ColorId == "Red" && e->IsUsing());
}

}  // namespace
