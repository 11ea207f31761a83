/*
 * Checks how a spawner turns an upgrade count and an interval into player units on its stands.
 * InitBirthState reads both values, deals the count to the stands, places them and restarts the
 * timer; ticks in the Playing state then fill the material and spawn once the interval is
 * exceeded. The values live in two globals that a test sets first, and a change takes effect only
 * at the next InitBirthState. The last tests look at the player registry that receives the units:
 * its order, its removals and its upper limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/DevLog.h"
#include "game/ai/PlayerBirth.h"
#include "game/flow/PlayManager.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

// Read by the two lambdas given to SetUpgradeReaders. They outlive a single test, so SetUp puts
// both back to 1.
int32_t g_count = 1;
float g_interval = 1.0f;

class PlayerBirthTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        StickmanAi::Stop();
        g_count = 1;
        g_interval = 1.0f;
        PlayerBirth::SetUpgradeReaders({[] { return g_count; }, [] { return g_interval; }});
    }

    // A spawner at B = (1, 0, -12) in the container's frame with `stands` stands beside it.
    PlayerBirth& MakeBirth(CrowdScene& s, int stands) {
        // Fills the fixture's `birth` and `fill`, which StandX, StandOn and Fill read, so those
        // helpers need this call first and refer to the latest spawner made.
        eng::GameObject& o = s.scene.CreateObject("PlayerBirth", s.content);
        o.GetTransform().SetLocalPosition({1, 0, -12});
        birth = &o.AddComponent<PlayerBirth>();
        birth->SpaceLength = 3;
        fill = eng::Material::Make("Fill", eng::Color::White());
        // The material is shared with the spawner, so Fill reads the value the spawner writes.
        birth->FillMat = fill;
        for (int i = 0; i < stands; ++i)
            birth->BirthStand.push_back(&s.scene.CreateObject("Stand", s.content));
        return *birth;
    }
    float StandX(int i) const {
        return birth->BirthStand[static_cast<size_t>(i)]->GetTransform().LocalPosition().x;
    }
    bool StandOn(int i) const { return birth->BirthStand[static_cast<size_t>(i)]->ActiveSelf(); }
    float Fill() const { return fill->GetFloat("_Fill", -1); }

    PlayerBirth* birth = nullptr;
    eng::MaterialPtr fill;
};

TEST_F(PlayerBirthTest, UnitsPerSpawnAreDealtToTheStandsLikeCards) {
    CrowdScene s;
    PlayerBirth& b = MakeBirth(s, 3);
    // Each stand gets N / 3 units and the first N % 3 stands get one more: 7 gives 2 each with one
    // over, so 3, 2, 2. Stands without units have no entry in `counts`, and zero or a negative N
    // leaves it empty.
    const struct {
        int n;
        std::vector<int32_t> counts;
        int standsOn;
    } cases[] = {{0, {}, 0},        {1, {1}, 1},       {2, {1, 1}, 2},    {3, {1, 1, 1}, 3},
                 {4, {2, 1, 1}, 3}, {5, {2, 2, 1}, 3}, {7, {3, 2, 2}, 3}, {-2, {}, 0}};
    // One spawner goes through all the cases, so each InitBirthState must replace the earlier
    // counts and switch stands both on and off: after 7 used three stands, -2 has to turn them all
    // off.
    for (const auto& c : cases) {
        g_count = c.n;
        b.InitBirthState();
        EXPECT_EQ(b.BirthCount, c.counts) << "N = " << c.n;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(StandOn(i), i < c.standsOn) << "N = " << c.n << ", stand " << i;
    }
}

TEST_F(PlayerBirthTest, ActiveStandsSpreadAcrossTheSpaceLength) {
    CrowdScene s;
    PlayerBirth& b = MakeBirth(s, 3);
    g_count = 5;
    b.InitBirthState();
    // With three stands the first is in the middle and the next two go a third of SpaceLength to
    // the left and right.
    EXPECT_FLOAT_EQ(StandX(0), 1);
    EXPECT_FLOAT_EQ(StandX(1), 0);  // B - 3 / 3
    EXPECT_FLOAT_EQ(StandX(2), 2);  // B + 3 / 3
    EXPECT_FLOAT_EQ(b.BirthStand[1]->GetTransform().LocalPosition().z, -12);
    g_count = 2;
    b.InitBirthState();
    // Two stands are 3 / 2 = 1.5 apart, so each is 0.75 from B, the first on the right.
    EXPECT_FLOAT_EQ(StandX(0), 1.75f);  // B + 3 / 4
    EXPECT_FLOAT_EQ(StandX(1), 0.25f);
    g_count = 1;
    b.InitBirthState();
    // Back at B after standing at 1.75: positions are worked out from the spawner, not from where
    // the stand was last.
    EXPECT_FLOAT_EQ(StandX(0), 1);
}

TEST_F(PlayerBirthTest, SpawnsOnEveryActiveStandOnceTheIntervalHasPassed) {
    CrowdScene s;
    PlayerBirth& b = MakeBirth(s, 3);
    g_count = 5;
    b.InitBirthState();
    EXPECT_EQ(Fill(), 0);
    // Steps of 0.25 add up without rounding in binary, so four of them are exactly 1 and the test
    // can tell "on the interval" from "past it".
    s.scene.Tick(0.25f);
    EXPECT_EQ(s.players->ExistCount(), 0) << "nothing while waiting to start";
    EXPECT_EQ(b.PassedTime, 0);

    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    s.scene.Tick(0.25f);
    s.scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    s.scene.Tick(0.25f);
    s.scene.Tick(0.25f);  // exactly on the interval: not yet
    EXPECT_EQ(s.players->ExistCount(), 0);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    s.scene.Tick(0.25f);
    EXPECT_EQ(s.players->ExistCount(), 5);
    EXPECT_EQ(Fill(), 0);
    // Two at B, two at B - 1, one at B + 1.
    int at[3] = {0, 0, 0};
    for (StickmanInfo* u : s.creator->StickmanInfos()) {
        EXPECT_EQ(u->StickmanType, StickmanType::Player);
        EXPECT_EQ(u->StickmanId, "Stickman_x1.5");
        EXPECT_EQ(u->StickmanColor, "Blue");
        // The stands are at x = 1, 0 and 2; the limits 0.5 and 1.5 lie halfway between them, and
        // the index is the stand's, so `at` should match the dealt 2, 2, 1.
        const float x = u->GetTransform().LocalPosition().x;
        at[x < 0.5f ? 1 : (x > 1.5f ? 2 : 0)]++;
    }
    EXPECT_EQ(at[0], 2);
    EXPECT_EQ(at[1], 2);
    EXPECT_EQ(at[2], 1);

    // An upgrade bought mid-interval starts it again.
    s.scene.Tick(0.25f);
    s.scene.Tick(0.25f);
    b.InitBirthState();
    EXPECT_EQ(b.PassedTime, 0);
    EXPECT_EQ(Fill(), 0);
}

TEST_F(PlayerBirthTest, StandsBeyondTheCountsMakeNothingAndMissingStandsSpawnNothing) {
    {
        CrowdScene s;
        PlayerBirth& b = MakeBirth(s, 4);  // one stand more than the game allows
        g_count = 5;
        b.InitBirthState();
        // The fourth stand is on but has no entry in the counts, so the spawn must skip it and
        // still bring 2 + 2 + 1 = 5.
        EXPECT_TRUE(StandOn(3));
        PlayManager::Instance().SetGameStateForTest(GameState::Playing);
        for (int i = 0; i < 5; ++i) s.scene.Tick(0.25f);
        EXPECT_EQ(s.players->ExistCount(), 5);
    }
    {
        CrowdScene s;
        PlayerBirth& b = MakeBirth(s, 2);
        g_count = 5;
        b.InitBirthState();
        EXPECT_EQ(b.BirthCount, (std::vector<int32_t>{2, 2, 1}));
        PlayManager::Instance().SetGameStateForTest(GameState::Playing);
        for (int i = 0; i < 5; ++i) s.scene.Tick(0.25f);
        // The counts still have three entries, but the third has no stand, so its one unit is
        // dropped and 2 + 2 = 4 arrive.
        EXPECT_EQ(s.players->ExistCount(), 4);
    }
}

TEST_F(PlayerBirthTest, AZeroIntervalIsRaisedToTheFloorAndTheFillStaysANumber) {
    // NaN is not below any number, so a floor tested only with less-than would let it through, and
    // the fill would become NaN as well.
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        CrowdScene s;
        eng::DevLog::ClearRecent();
        PlayerBirth& b = MakeBirth(s, 3);
        g_interval = bad;
        b.InitBirthState();
        EXPECT_TRUE(eng::DevLog::Contains("spawn interval", eng::LogLevel::Warn)) << bad;
        EXPECT_FLOAT_EQ(b.SpaceTime, PlayerBirth::MinSpaceTime) << bad;
        EXPECT_EQ(Fill(), 0);
        PlayManager::Instance().SetGameStateForTest(GameState::Playing);
        // Six steps of 0.05 are 0.3 s. The timer has to pass 0.1, which takes three steps, so
        // spawns of one unit come on the third and sixth steps; with no floor, a zero interval
        // would bring one on each.
        for (int i = 0; i < 6; ++i) {
            s.scene.Tick(0.05f);
            EXPECT_FALSE(std::isnan(Fill()));
        }
        EXPECT_EQ(s.players->ExistCount(), 2) << "one spawn per 0.1 s, not one per frame (" << bad << ")";
        // The game state belongs to the PlayManager instance, not to the scene, so it is put back
        // before the next value gets its own scene.
        PlayManager::Instance().SetGameStateForTest(GameState::WaitingToStart);
    }
}

TEST_F(PlayerBirthTest, ANewUnitIsNeverAppendedBehindTheRegistry) {
    CrowdScene s;
    StickmanInfo& first = s.Player({0, 0, -10});
    StickmanInfo& second = s.Player({1, 0, -10});
    auto list = s.players->GetExitsPlayer();
    ASSERT_EQ(list.size(), 2u);
    // The newest unit comes first, so code that walks this list meets units in the reverse order
    // of their creation.
    EXPECT_EQ(list[0], second.GetComponent<PlayerAi>());
    EXPECT_EQ(list[1], first.GetComponent<PlayerAi>());
    second.Hide();
    EXPECT_EQ(s.players->ExistCount(), 1);
    s.players->RemovePlayerAi(second.GetComponent<PlayerAi>());  // not registered: nothing changes
    EXPECT_EQ(s.players->ExistCount(), 1);
}

// However many the upgrades bring, the lane holds at most MaxOnLane player units: a spawn at the
// edge brings what fits, a full lane takes none.
TEST_F(PlayerBirthTest, SpawnsNoMorePlayersThanTheLaneHolds) {
    CrowdScene s;
    PlayerBirth& b = MakeBirth(s, 1);
    const int32_t cap = PlayerQueueMgr::MaxOnLane;
    ASSERT_EQ(cap, 200);
    // CreatePlayer is called directly, which leaves out the timer and the counts. At 198 units
    // there is room for 2, so 3 of the next 5 are dropped.
    b.CreatePlayer({0, 0, -10}, cap - 2);
    ASSERT_EQ(s.players->ExistCount(), cap - 2);
    b.CreatePlayer({0, 0, -10}, 5);
    EXPECT_EQ(s.players->ExistCount(), cap) << "only what fits";
    b.CreatePlayer({0, 0, -10}, 5);
    EXPECT_EQ(s.players->ExistCount(), cap) << "a full lane takes none";
}

}  // namespace
