/*
 * Pairs players with enemies on the lane and checks who gets whom, what happens when a pair
 * breaks, and what the enemy registry counts and sums. A player asks through FindEnemy, the
 * registry hands out the free enemy with the smallest place, and each side then holds the other as
 * its Target. Hiding a unit takes it out and reaches its partner within the same call. Earlier
 * searches use up enemies for later ones, so the order of the calls decides the pairs. An enemy's
 * place comes from a frame or a direct Update, which therefore has to run before a search that
 * relies on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "game/flow/PlayManager.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

class PairingTest : public dl::test::Fixture {
protected:
    // Stopped units keep their z through the frames a test runs, so the expected places are
    // exactly the numbers they were created with, such as 3 and 8.
    void SetUp() override {
        Fixture::SetUp();
        StickmanAi::Stop();  // placed by hand, searched by hand
    }
    static EnemyAi* Ai(StickmanInfo& u) { return u.GetComponent<EnemyAi>(); }
    static PlayerAi* PAi(StickmanInfo& u) { return u.GetComponent<PlayerAi>(); }
};

TEST_F(PairingTest, EachSearchingPlayerTakesTheFreeEnemyNearestThePlayersEnd) {
    CrowdScene s;
    StickmanInfo& e8 = s.Enemy({0, 0, 8});
    StickmanInfo& e3 = s.Enemy({1, 0, 3});
    s.Frames(1);  // the enemies learn their places
    EXPECT_FLOAT_EQ(Ai(e3)->Zpoistion(), 3);

    StickmanInfo& p1 = s.Player({0, 0, -10});
    StickmanInfo& p2 = s.Player({1, 0, -10});
    StickmanInfo& p3 = s.Player({2, 0, -10});
    // Each call takes its enemy before the next one looks: p1 gets the one at 3, p2 the one at 8,
    // and p3 finds none left.
    PAi(p1)->FindEnemy();
    PAi(p2)->FindEnemy();
    PAi(p3)->FindEnemy();
    EXPECT_EQ(PAi(p1)->Target, &e3.GetGameObject());
    EXPECT_EQ(Ai(e3)->Target, &p1.GetGameObject()) << "paired both ways";
    EXPECT_TRUE(Ai(e3)->IsFollowing());
    EXPECT_EQ(PAi(p2)->Target, &e8.GetGameObject());
    EXPECT_EQ(PAi(p3)->Target, nullptr) << "every enemy is taken";
    EXPECT_NEAR(PAi(p3)->TargetAngleY, 0, 1e-3f) << "it keeps walking up the lane";

    // An enemy that came this frame has no place yet: it is handed out only when no other is free.
    StickmanInfo& fresh = s.Enemy({0, 0, 1});
    EXPECT_EQ(Ai(fresh)->Zpoistion(), EnemyAi::kUnplaced);
    StickmanInfo& e20 = s.Enemy({0, 0, 20});
    // Only e20 is updated by hand. A whole frame would give `fresh` its place too, and its z of 1
    // would then win over 20.
    Ai(e20)->Update();
    PAi(p3)->FindEnemy();
    EXPECT_EQ(PAi(p3)->Target, &e20.GetGameObject());
    StickmanInfo& p4 = s.Player({3, 0, -10});
    PAi(p4)->FindEnemy();
    EXPECT_EQ(PAi(p4)->Target, &fresh.GetGameObject());
}

TEST_F(PairingTest, PairsReformTheMomentOneSideLeaves) {
    CrowdScene s;
    StickmanInfo& e3 = s.Enemy({0, 0, 3});
    StickmanInfo& e8 = s.Enemy({0, 0, 8});
    s.Frames(1);
    StickmanInfo& p1 = s.Player({0, 0, -10});
    StickmanInfo& p2 = s.Player({1, 0, -10});
    PAi(p1)->FindEnemy();
    PAi(p2)->FindEnemy();
    ASSERT_EQ(PAi(p2)->Target, &e8.GetGameObject());
    StickmanInfo& e12 = s.Enemy({0, 0, 12});
    Ai(e12)->Update();

    // p1's enemy is removed (by anyone): p1 takes the next free one in the same call.
    e3.Hide();
    // e8 at 8 is nearer than 12 but still held by p2, so it must be passed over. No FindEnemy is
    // called here: hiding e3 is what gives p1 its new target.
    EXPECT_EQ(PAi(p1)->Target, &e12.GetGameObject());
    EXPECT_EQ(Ai(e12)->Target, &p1.GetGameObject());

    // e8's pursuer is removed: e8 is free again and turns back down the lane.
    p2.Hide();
    EXPECT_FALSE(Ai(e8)->IsFollowing());
    EXPECT_EQ(Ai(e8)->Target, nullptr);
    // No frame runs in this part of the test, so the AI step is called directly to work out the
    // heading of the freed enemy.
    Ai(e8)->Ai();
    EXPECT_NEAR(Ai(e8)->TargetAngleY, 180, 1e-3f);
    StickmanInfo& p3 = s.Player({2, 0, -10});
    PAi(p3)->FindEnemy();
    EXPECT_EQ(PAi(p3)->Target, &e8.GetGameObject());
}

TEST_F(PairingTest, AFreeEnemyHeadsDownTheLaneWhicheverWayTheLaneRuns) {
    CrowdScene s;
    StickmanInfo& e = s.Enemy({0, 0, 8});
    Ai(e)->Ai();
    EXPECT_NEAR(Ai(e)->TargetAngleY, 180, 1e-3f);
    // A lane built running along +x: down it is -x.
    eng::GameObject& turned = s.scene.CreateObject("TurnedLane");
    // A yaw of 90 turns +z to +x. Down the lane is the opposite way, 90 + 180 = 270, and the enemy
    // has to pick that up without being moved or created again.
    turned.GetTransform().SetEulerAngles({0, 90, 0});
    turned.AddComponent<SceneMgr>();
    Ai(e)->Ai();
    EXPECT_NEAR(Ai(e)->TargetAngleY, 270, 1e-3f);
}

TEST_F(PairingTest, OnlyARealRemovalCountsAnEnemyDown) {
    CrowdScene s;
    // The count of enemies left is kept apart from the registry: it starts at 5 here although only
    // two enemies are registered. Of the steps below, only hiding `a` may lower it.
    PlayManager::Instance().SetLeftEnemyForTest(5);
    StickmanInfo& a = s.Enemy({0, 0, 3});
    StickmanInfo& b = s.Enemy({1, 0, 3});
    EXPECT_EQ(s.enemies->ExistCount(), 2);

    // A null removal has to be ignored. If it counted, the number after hiding `a` would be 3, not
    // 4.
    s.enemies->RemoveEnemyAi(nullptr);
    a.Hide();
    EXPECT_EQ(PlayManager::Instance().LeftEnemy(), 4);
    EXPECT_EQ(Ai(a)->CurrentBlood(), 0);
    s.enemies->RemoveEnemyAi(Ai(a));  // already gone
    EXPECT_EQ(PlayManager::Instance().LeftEnemy(), 4);
    EXPECT_EQ(s.enemies->ExistCount(), 1);

    // Hidden with the container, the enemy leaves the list but is not counted removed.
    s.content->SetActive(false);
    EXPECT_EQ(s.enemies->ExistCount(), 0);
    EXPECT_EQ(PlayManager::Instance().LeftEnemy(), 4);
    s.content->SetActive(true);
    EXPECT_EQ(s.enemies->ExistCount(), 1);
    // Switching the container back on registers `b` again, while `a`, which was removed for good,
    // stays out.
    EXPECT_EQ(s.enemies->GetExitsEnemy(), (std::vector<EnemyAi*>{Ai(b)}));
}

TEST_F(PairingTest, APlaceThatIsNotANumberSortsLast) {
    CrowdScene s;
    StickmanInfo& odd = s.Enemy({0, 0, 3});
    StickmanInfo& e5 = s.Enemy({1, 0, 5});
    StickmanInfo& e2 = s.Enemy({2, 0, 2});
    s.Frames(1);
    // Set after the frame, so that the frame's own update of the place cannot overwrite it. NaN
    // compares false with every number, so a plain less-than gives it no fixed position and can
    // upset the order of the others; the sort needs a rule of its own for it.
    Ai(odd)->Zpoistion(std::numeric_limits<float>::quiet_NaN());
    s.enemies->SortEnemyAi();
    EXPECT_EQ(s.enemies->GetExitsEnemy(), (std::vector<EnemyAi*>{Ai(e2), Ai(e5), Ai(odd)}));
    StickmanInfo& p1 = s.Player({0, 0, -10});
    StickmanInfo& p2 = s.Player({0, 0, -10});
    StickmanInfo& p3 = s.Player({0, 0, -10});
    PAi(p1)->FindEnemy();
    PAi(p2)->FindEnemy();
    PAi(p3)->FindEnemy();
    EXPECT_EQ(PAi(p1)->Target, &e2.GetGameObject());
    EXPECT_EQ(PAi(p2)->Target, &e5.GetGameObject());
    EXPECT_EQ(PAi(p3)->Target, &odd.GetGameObject());
}

// A random walk adds, hides, moves, takes and frees enemies, and after each step compares the
// registry's answer with a plain search through the whole list. An answer kept from before a
// change would show up as a difference.
TEST_F(PairingTest, SortingOncePerChangeGivesTheAnswersOfSortingForEveryRequest) {
    CrowdScene s;
    // The fixed seed gives the same walk on each run, so a failing step number can be reproduced.
    std::mt19937 rng(7);
    eng::GameObject& chaser = s.scene.CreateObject("Chaser");
    // Stands in for a pursuer. Its callback does nothing, so an enemy that leaves while taken sets
    // off no new search, and each step changes only what the walk chose.
    const FollowInfo card{&chaser, [](const FollowInfo&) {}};
    std::vector<StickmanInfo*> units;
    auto naive = [&]() -> float {
        // What sorting the registry for this request would hand out: the smallest free place.
        float best = std::numeric_limits<float>::infinity();
        bool any = false, nan = false;
        for (EnemyAi* e : s.enemies->GetExitsEnemy()) {
            if (e->IsFollowing()) continue;
            any = true;
            if (std::isnan(e->Zpoistion()))
                nan = true;
            else
                best = std::min(best, e->Zpoistion());
        }
        // -1 can stand for "none free" because the places the walk assigns run from 0 to 999.99.
        if (!any) return -1;
        // NaN is the answer only when no free enemy has a finite place; one numbered place is
        // enough to win over it.
        if (best == std::numeric_limits<float>::infinity() && nan)
            return std::numeric_limits<float>::quiet_NaN();
        return best;
    };
    // NaN is not equal to itself, so two NaN answers need their own test to count as a match.
    auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    // How often the walk met each kind of answer: a wrong answer can hide only where it never looks.
    int none = 0, number = 0, notANumber = 0;
    for (int step = 0; step < 4000; ++step) {
        // Out of ten draws, on average one adds an enemy, one hides one, three move one, three
        // take the first free one and two free a taken one. The first four steps add whatever is
        // drawn, so the later picks have units to choose from.
        const int op = static_cast<int>(rng() % 10);
        if (op == 0 || units.size() < 4) {
            units.push_back(&s.Enemy({0, 0, 0}));
        } else if (op == 1) {
            StickmanInfo* u = units[rng() % units.size()];
            if (u->IsUsing) u->Hide();
        } else if (op <= 4) {
            StickmanInfo* u = units[rng() % units.size()];
            if (u->IsUsing)
                Ai(*u)->Zpoistion(rng() % 50 == 0 ? std::nanf("")
                                                  : static_cast<float>(rng() % 100000) * 0.01f);
        } else if (op <= 7) {
            if (EnemyAi* e = s.enemies->GetFirstReleaseEnemy()) e->SetTarget(card);
        } else {
            StickmanInfo* u = units[rng() % units.size()];
            // The callback is what a leaving pursuer would call on its enemy; calling it directly
            // frees the enemy without a player.
            if (u->IsUsing && Ai(*u)->IsFollowing()) Ai(*u)->SelfFollowInfo().OnTargetDisappearCallBack(card);
        }
        const float want = naive();
        // Places are compared, not enemies: two free enemies can share a place, and then either is
        // a right answer.
        EnemyAi* got = s.enemies->GetFirstReleaseEnemy();
        if (want == -1) {
            ++none;
            EXPECT_EQ(got, nullptr) << "step " << step;
        } else {
            ASSERT_NE(got, nullptr) << "step " << step;
            EXPECT_TRUE(same(got->Zpoistion(), want))
                << "step " << step << ": " << got->Zpoistion() << " vs " << want;
            EXPECT_FALSE(got->IsFollowing());
            ++(std::isnan(want) ? notANumber : number);
        }
    }
    EXPECT_GT(none, 0) << "every enemy taken";
    EXPECT_GT(number, 1000) << "a free enemy at a place";
    EXPECT_GT(notANumber, 0) << "only enemies whose place is not a number free";
}

TEST_F(PairingTest, BloodOnTheLaneIsTheSumOfWhatEachEnemyHasLeft) {
    CrowdScene s;
    EXPECT_EQ(s.enemies->GetAllEnemyBlood(), 0);
    s.Enemies({0, 0, 5}, 3);
    StickmanInfo& boss = s.Enemy({0, 0, 9}, "Stickman_x5");
    EXPECT_EQ(s.enemies->GetAllEnemyBlood(), 18) << "three of one blood and a Stickman_x5 of 15";
    // The sum has to follow the change: 18 - 15 + 30 = 33.
    Ai(boss)->CurrentBlood(30);
    EXPECT_EQ(s.enemies->GetAllEnemyBlood(), 33);
}

}  // namespace
