// The big enemies: each class's blood, pursuers up to the blood left, a shrink per hit to the scale
// the blood calls for, a die that finishes one only at its last blood, and full size from the pool.

#include <gtest/gtest.h>

#include <cmath>

#include "game/ai/StickmanAiDirectly.h"
#include "game/flow/PlayManager.h"
#include "game/stickman/StickmanHelper.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

// The templates with a Stickman_x3 of scale 3 and a player of scale 1.5, the sizes the class
// names say.
StickmanTemplatesDef TrueSizes() {
    StickmanTemplatesDef def = StickmanTemplates::DefaultDef();
    for (StickmanClassDef& d : def.enemies)
        if (d.sizeClass == StickManPrefabType::Stickman_x3) d.scale = 3;
    // The player's scale is the floor for the shrink, so an x3 unit has 3 - 1.5 = 1.5 of scale to
    // lose.
    def.player.scale = 1.5f;
    return def;
}

class DirectAttackerTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Units then stay where they are put, so blood, pursuers and scale change through the
        // calls a test makes.
        StickmanAi::Stop();
    }
    // Null for a class with a single blood; the tests that dereference it use x2 or x3.
    static StickmanAiDirectly* Big(StickmanInfo& u) { return u.GetComponent<StickmanAiDirectly>(); }
    static PlayerAi* PAi(StickmanInfo& u) { return u.GetComponent<PlayerAi>(); }
    // Frames enough for a shrink to finish (0.05 s).
    static void Settle(CrowdScene& s) { s.Frames(5); }
};

TEST_F(DirectAttackerTest, EachBigClassHasTheBloodOfItsSizeAndTheLaneSumsIt) {
    CrowdScene s;
    int32_t sum = 0;
    for (std::string_view cls : StickManPrefabType::All) {
        StickmanInfo& u = s.Enemy({0, 0, 10}, cls);
        const int32_t blood = StickmanHelper::Instance().GetStickmanBlood(cls);
        sum += blood;
        EnemyAi* ai = u.GetComponent<EnemyAi>();
        EXPECT_EQ(ai->CurrentBlood(), blood) << cls;
        EXPECT_EQ(Big(u) != nullptr, blood > 1) << cls << ": a direct attacker exactly when it has more than one blood";
    }
    // The loop only compares units with the helper; these literal figures, 54 in all, pin the
    // helper's own values.
    EXPECT_EQ(sum, 1 + 1 + 3 + 4 + 5 + 7 + 8 + 10 + 15);
    EXPECT_EQ(s.enemies->GetAllEnemyBlood(), sum) << "the registry's sum is the waves' weighing";
}

TEST_F(DirectAttackerTest, ABloodFiveUnitOfScaleThreeShrinksAStepAHitAndTheFifthRemovesIt) {
    CrowdScene s(1, TrueSizes());
    StickmanInfo& u = s.Enemy({0, 0, 10}, StickManPrefabType::Stickman_x3);
    StickmanAiDirectly& big = *Big(u);
    ASSERT_EQ(big.EnemyBlood, 5);
    ASSERT_FLOAT_EQ(u.GetTransform().LocalScale().x, 3);
    // Four of the five hits shrink the unit and the last removes it, so each takes (3 - 1.5) / (5
    // - 1) = 0.375.
    EXPECT_NEAR(big.ScaleDec().x, 0.375f, 1e-6f);
    for (int hit = 1; hit <= 4; ++hit) {
        big.BeHitedByPlayer();
        Settle(s);
        // The sizes run 2.625, 2.25, 1.875 and 1.5, so the fourth hit ends at the player's scale.
        EXPECT_NEAR(u.GetTransform().LocalScale().x, 3 - 0.375f * hit, 1e-4f) << "hit " << hit;
        EXPECT_NEAR(u.GetTransform().LocalScale().z, 3 - 0.375f * hit, 1e-4f) << "hit " << hit;
        EXPECT_TRUE(u.GetGameObject().ActiveSelf());
    }
    // No settling after this one: the unit must be off, and its blood out of the registry, as soon
    // as the call returns.
    big.BeHitedByPlayer();
    EXPECT_FALSE(u.GetGameObject().ActiveSelf()) << "the fifth hit removes it";
    EXPECT_EQ(s.enemies->GetAllEnemyBlood(), 0);
}

TEST_F(DirectAttackerTest, HitsInOneStepShrinkItAsManySteps) {
    CrowdScene s(1, TrueSizes());
    StickmanInfo& u = s.Enemy({0, 0, 10}, StickManPrefabType::Stickman_x3);
    Big(u)->BeHitedByPlayer();
    Big(u)->BeHitedByPlayer();
    s.Frames(1);
    // This hit lands one frame after the other two, when their shrink may still be under way. The
    // target has to follow from the blood left, 3 - 1.125 = 1.875; a step taken from the scale of
    // the moment would stop short of it.
    Big(u)->BeHitedByPlayer();
    Settle(s);
    EXPECT_NEAR(u.GetTransform().LocalScale().x, 3 - 3 * 0.375f, 1e-4f);
}

TEST_F(DirectAttackerTest, AUnitOfOneBloodHasNoShrinkAndGoesAtTheFirstHit) {
    CrowdScene s;
    StickmanInfo& u = s.Enemy({0, 0, 10}, StickManPrefabType::Stickman_x3);
    StickmanAiDirectly& big = *Big(u);
    // EnemyBlood is the full amount and CurrentBlood what is left. The trip through the pool below
    // refills the second from the first.
    big.EnemyBlood = 1;
    u.Hide();
    StickmanInfo& again = s.Enemy({0, 0, 10}, StickManPrefabType::Stickman_x3);
    // The reference taken above belongs to this unit, so the checks that follow mean something
    // only if the pool hands back the same object.
    ASSERT_EQ(&again, &u) << "the pooled unit";
    ASSERT_EQ(big.CurrentBlood(), 1);
    // With one blood there is no shrinking hit, and sharing the scale out over blood - 1 would
    // divide by zero; the step must still be a finite number.
    const eng::Vec3 dec = big.ScaleDec();
    EXPECT_TRUE(std::isfinite(dec.x) && std::isfinite(dec.y) && std::isfinite(dec.z));
    big.BeHitedByPlayer();
    EXPECT_FALSE(u.GetGameObject().ActiveSelf());
}

TEST_F(DirectAttackerTest, ADieFinishesItOnlyAtItsLastBlood) {
    CrowdScene s;
    StickmanInfo& u = s.Enemy({0, 0, 10}, StickManPrefabType::Stickman_x2);
    StickmanAiDirectly& big = *Big(u);
    ASSERT_EQ(big.CurrentBlood(), 3);
    big.HitedByDice();
    EXPECT_EQ(big.CurrentBlood(), 3) << "at blood 3 a die does nothing";
    // Player hits bring the blood down one at a time, while a die takes all or nothing.
    big.BeHitedByPlayer();
    big.HitedByDice();
    EXPECT_EQ(big.CurrentBlood(), 2) << "nor at blood 2";
    big.BeHitedByPlayer();
    ASSERT_EQ(big.CurrentBlood(), 1);
    big.HitedByDice();
    EXPECT_FALSE(u.GetGameObject().ActiveSelf()) << "at blood 1 the die removes it";
}

TEST_F(DirectAttackerTest, TakesPursuersUpToItsBloodLeftAndIsOnOfferAgainWhenOneGoes) {
    CrowdScene s;
    // Seen from the players at z -10 this one is 15 away and the small one 19, so it is the first
    // choice while it has room.
    StickmanInfo& big = s.Enemy({0, 0, 5}, StickManPrefabType::Stickman_x2);
    StickmanInfo& small = s.Enemy({0, 0, 9});
    s.Frames(1);
    StickmanInfo* p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = &s.Player({static_cast<float>(i) - 1.5f, 0, -10});
        PAi(*p[i])->FindEnemy();
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PAi(*p[i])->Target, &big.GetGameObject()) << i;
    // Three pursuers match its blood of 3. IsFollowing means that no place is left, not merely
    // that someone is coming: with two pursuers it is false again.
    EXPECT_EQ(Big(big)->FollowedCount(), 3);
    EXPECT_TRUE(Big(big)->IsFollowing());
    EXPECT_EQ(PAi(*p[3])->Target, &small.GetGameObject()) << "the fourth gets the next free enemy";

    p[1]->Hide();
    EXPECT_EQ(Big(big)->FollowedCount(), 2);
    EXPECT_FALSE(Big(big)->IsFollowing()) << "on offer again";
    StickmanInfo& p5 = s.Player({0, 0, -10});
    PAi(p5)->FindEnemy();
    EXPECT_EQ(PAi(p5)->Target, &big.GetGameObject());

    // It goes: each counted pursuer is told and looks again (the small one is taken).
    while (big.GetGameObject().ActiveSelf()) Big(big)->BeHitedByPlayer();
    EXPECT_EQ(PAi(*p[0])->Target, nullptr);
    EXPECT_EQ(PAi(p5)->Target, nullptr);
}

TEST_F(DirectAttackerTest, BackFromThePoolAtFullBloodAndFullSizeWithNoShrinkRunning) {
    CrowdScene s(1, TrueSizes());
    StickmanInfo& u = s.Enemy({0, 0, 10}, StickManPrefabType::Stickman_x3);
    Big(u)->BeHitedByPlayer();
    Settle(s);
    Big(u)->BeHitedByPlayer();  // a shrink still running when it is taken off
    u.Hide();
    StickmanInfo& again = s.Enemy({0, 0, 10}, StickManPrefabType::Stickman_x3);
    ASSERT_EQ(&again, &u);
    EXPECT_EQ(Big(u)->CurrentBlood(), 5);
    // The second shrink was on its way to 2.25 when the unit was hidden; if it were still running,
    // these frames would pull the scale below 3.
    Settle(s);
    EXPECT_NEAR(u.GetTransform().LocalScale().x, 3, 1e-5f);
}

}  // namespace
