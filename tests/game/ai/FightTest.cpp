/*
 * Lets units walk on the simulated physics and checks whom contact removes: opposing units take
 * each other off, the hazard layer takes off either side, and units of one side do no harm. Each
 * test places units in a CrowdScene with the AI left running, then steps frames until a unit's
 * IsUsing drops or a limit is reached. Removals show in the registries, the pool and PlayManager's
 * count of enemies left, which completes the level at zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/flow/PlayManager.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

// Fights on the real physics: units walk through their controllers and meet by contact.
class FightTest : public dl::test::Fixture {
protected:
    // Runs frames until `done` or `limit` frames; the number of frames run.
    template <class F>
    int RunUntil(CrowdScene& s, F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            // Checked before the frame is run, so a condition that already holds gives 0, and a
            // result equal to the limit means it was not seen to hold.
            if (done()) return i;
            s.Frames(1);
        }
        return limit;
    }
    void Hazard(CrowdScene& s, float z) {
        eng::GameObject& h = s.scene.CreateObject("Hazard");
        h.SetLayer(18);
        h.GetTransform().SetPosition({0, 0.5f, z});
        h.AddComponent<eng::BoxCollider>().SetSize({10, 1, 0.3f});
    }
};

TEST_F(FightTest, APlayerWalkingIntoAnEnemyRemovesBoth) {
    CrowdScene s;
    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    // Must match the two enemies placed below, as each enemy removed takes one off and the level
    // is won at 0.
    PlayManager::Instance().SetLeftEnemyForTest(2);
    StickmanInfo& p = s.Player({0.3f, 0, -3});
    StickmanInfo& e = s.Enemy({-0.3f, 0, 3});
    StickmanInfo& far = s.Enemy({3, 0, 15});
    const int frames = RunUntil(s, [&] { return !p.IsUsing; });
    ASSERT_LT(frames, 600) << "they never met";
    EXPECT_FALSE(e.IsUsing);
    EXPECT_FALSE(e.GetGameObject().ActiveSelf());
    EXPECT_TRUE(far.IsUsing);
    EXPECT_EQ(PlayManager::Instance().LeftEnemy(), 1);
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Playing);
    EXPECT_EQ(s.players->ExistCount(), 0);
    EXPECT_EQ(s.enemies->ExistCount(), 1);
    EXPECT_EQ(s.buffer->ParkedCount(), 2);
    EXPECT_FALSE(far.GetComponent<EnemyAi>()->IsFollowing());

    // The next player meets the last enemy: the level is won.
    StickmanInfo& q = s.Player({0, 0, -3});
    // From here p and q name the same unit, so p.IsUsing is true again until the second fight.
    EXPECT_EQ(&q, &p) << "the parked player comes back";
    RunUntil(s, [&] { return !far.IsUsing; });
    EXPECT_FALSE(q.IsUsing);
    EXPECT_EQ(PlayManager::Instance().LeftEnemy(), 0);
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Completed);
}

TEST_F(FightTest, TheHazardLayerRemovesUnitsOfBothSides) {
    {
        CrowdScene s;
        Hazard(s, 0);
        StickmanInfo& p = s.Player({0, 0, -2});
        EXPECT_LT(RunUntil(s, [&] { return !p.IsUsing; }), 600);
        // A removed unit keeps its position, which shows it went on the near side of the hazard's
        // centre and did not pass through.
        EXPECT_LT(p.GetTransform().Position().z, 0);
    }
    {
        CrowdScene s;
        Hazard(s, 0);
        PlayManager::Instance().SetGameStateForTest(GameState::Playing);
        PlayManager::Instance().SetLeftEnemyForTest(1);
        StickmanInfo& e = s.Enemy({0, 0, 2});
        EXPECT_LT(RunUntil(s, [&] { return !e.IsUsing; }), 600);
        EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Completed) << "a hazard removal counts";
    }
}

TEST_F(FightTest, UnitsOfOneSideBumpWithoutHarm) {
    CrowdScene s;
    std::vector<StickmanInfo*> units;
    for (int i = 0; i < 3; ++i) {
        units.push_back(&s.Player({0.1f * i, 0, -8}));  // overlapping: they touch at once
        units.push_back(&s.Enemy({0.1f * i, 0, 8}));
    }
    // The two groups start 16 apart, so contacts within these frames are between units of one
    // side.
    s.Frames(90);  // they walk, touching, but do not reach the other side
    for (StickmanInfo* u : units) EXPECT_TRUE(u->IsUsing);
    EXPECT_EQ(s.buffer->ParkedCount(), 0);
}

}  // namespace
