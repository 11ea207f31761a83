// The enemy waves: the level's colour, the stand layout, the timed releases and the early release
// that keeps the lane contested.

#include <gtest/gtest.h>

#include <map>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/EnemyBirth.h"
#include "game/ai/EnemyCreator.h"
#include "game/ai/StickmanAi.h"
#include "game/flow/PlayManager.h"
#include "tests/game/flow/FlowScene.h"
#include "tests/support/Fixture.h"

namespace {

using Units = std::vector<std::pair<std::string, int>>;

LevelInfo Level(float maxSpaceTime, const std::vector<Units>& groups) {
    LevelInfo level;
    level.MaxSpaceTime = maxSpaceTime;
    level.GroupCount = static_cast<int32_t>(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        EnemyGroup group{.GroupId = static_cast<int32_t>(g)};
        for (const auto& [size, count] : groups[g]) {
            group.StickmanGroups.push_back({size, count});
            level.EnemyCount += count;
        }
        level.EnemyGroups.push_back(group);
    }
    return level;
}

// The spawner with six stands and the three stand materials, without the crowd: releases reach
// the stands and stop there, so only the schedules show what was released.
class EnemyBirthTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        eng::GameObject& b = scene.CreateObject("EnemyBirth");
        b.GetTransform().SetLocalPosition({1, 0, 15});
        b.SetActive(false);
        birth = &b.AddComponent<EnemyBirth>();
        birth->SpaceLength = 2;
        for (const char* color : {"Yellow", "Red", "Green", "Red"})
            birth->StandMats.push_back(
                eng::Material::Make(std::string("Stand_") + color, eng::Color::White()));
        for (int i = 0; i < 6; ++i) {
            eng::GameObject& stand = scene.CreateObject("EnemyCreator");
            EnemyCreator& c = stand.AddComponent<EnemyCreator>();
            c.StandRender = &stand.AddComponent<eng::MeshRenderer>();
            birth->EnemyCreators.push_back(&c);
        }
        b.SetActive(true);
    }
    void Tick(float dt) { scene.Tick(dt); }
    std::vector<int> Released() const {
        std::vector<int> next;
        for (const EnemyBirthInfo& info : birth->BirthInfos) next.push_back(info.CurrentIndex);
        return next;
    }

    eng::Scene scene{3};
    EnemyBirth* birth = nullptr;
};

TEST_F(EnemyBirthTest, EarlyReleasesPickTheGroupThatBestMeetsTheNeed) {
    // Blood of one unit of each size used below: x1.5 1, x2 3, x3 5.
    struct Case {
        int32_t need;
        std::vector<Units> next;  // one stand's next unit each
        int chosen;
    };
    const Case cases[] = {
        {4, {{{"Stickman_x2", 1}}, {{"Stickman_x2", 2}}, {{"Stickman_x3", 1}}}, 2},    // 3, 6, 5
        {4, {{{"Stickman_x3", 1}}, {{"Stickman_x2", 1}}}, 0},                          // 5, 3
        {4, {{{"Stickman_x2", 2}}, {{"Stickman_x2", 1}}, {{"Stickman_x1.5", 2}}}, 1},  // 6, 3, 2
        {10, {{{"Stickman_x1.5", 2}}, {{"Stickman_x2", 3}}}, 0},                       // 2, 9
        {1, {{{"Stickman_x1.5", 0}}, {{"Stickman_x2", 1}}}, 1},                        // 0 is never chosen
    };
    for (const Case& c : cases) {
        std::vector<Units> groups = c.next;
        for (Units& g : groups) g.push_back({"Stickman_x1.5", 1});  // something left after
        birth->Init(Level(4, groups));
        ASSERT_EQ(birth->BirthInfos.size(), c.next.size());
        birth->BirthEnemyToDefeatPlayer(c.need);
        for (size_t i = 0; i < c.next.size(); ++i) {
            const EnemyBirthInfo& info = birth->BirthInfos[i];
            const bool chosen = static_cast<int>(i) == c.chosen;
            EXPECT_EQ(info.CurrentIndex, chosen ? 1 : 0) << "need " << c.need << ", stand " << i;
            // The chosen stand's timer loses one interval: its next timed release comes later.
            EXPECT_FLOAT_EQ(info.PassedTimes, chosen ? 0.0f : 4.0f) << "need " << c.need << ", stand " << i;
        }
    }
    // Everything out: nothing more to release, and no stand's timer is touched.
    birth->Init(Level(4, {{}, {}}));
    EXPECT_TRUE(birth->AllEnemyBirthed());
    birth->BirthEnemyToDefeatPlayer(3);
    EXPECT_EQ(Released(), (std::vector<int>{0, 0}));
    for (const EnemyBirthInfo& info : birth->BirthInfos) EXPECT_FLOAT_EQ(info.PassedTimes, 4.0f);
}

TEST_F(EnemyBirthTest, EveryStandReleasesOnTheFirstFrameThenOncePerInterval) {
    const LevelInfo level = Level(3, {{{"Stickman_x1.5", 1}, {"Stickman_x2", 1}, {"Stickman_x1.5", 0}},
                                      {{"Stickman_x1.5", 2}, {"Stickman_x1.5", 1}, {"Stickman_x3", 1}}});
    birth->Init(level);
    EXPECT_EQ(birth->EnemyCount(), 6);
    Tick(0.25f);
    EXPECT_EQ(Released(), (std::vector<int>{0, 0})) << "nothing before play";
    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    Tick(0.25f);
    EXPECT_EQ(Released(), (std::vector<int>{1, 1}));
    for (int i = 0; i < 11; ++i) Tick(0.25f);  // 2.75 s later
    EXPECT_EQ(Released(), (std::vector<int>{1, 1}));
    Tick(0.25f);  // 3 s
    EXPECT_EQ(Released(), (std::vector<int>{2, 2}));
    for (int i = 0; i < 12; ++i) Tick(0.25f);  // the unit of 0 stickmen is stepped over like any other
    EXPECT_EQ(Released(), (std::vector<int>{3, 3}));
    EXPECT_TRUE(birth->AllEnemyBirthed());
    // The spawner halts when play stops.
    birth->Init(level);
    PlayManager::Instance().SetGameStateForTest(GameState::Failed);
    Tick(0.25f);
    EXPECT_EQ(Released(), (std::vector<int>{0, 0}));
}

TEST_F(EnemyBirthTest, TheColourIsRedHalfTheTimeAndTheStandsWearIt) {
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        birth->SetRandomColor();
        ++drawn[birth->EnemyColor()];
        // The first material of the colour's name, on every stand, switched on or not.
        const std::string name = "Stand_" + birth->EnemyColor();
        for (EnemyCreator* c : birth->EnemyCreators) {
            ASSERT_NE(c->StandRender->SharedMaterial(), nullptr);
            ASSERT_EQ(c->StandRender->SharedMaterial()->Name(), name);
        }
        if (birth->EnemyColor() == "Red") {
            ASSERT_EQ(birth->EnemyCreators[0]->StandRender->SharedMaterial(), birth->StandMats[1]);
        }
    }
    EXPECT_EQ(drawn.size(), 3u);  // never Blue
    EXPECT_NEAR(drawn["Red"], 2000, 120);
    EXPECT_NEAR(drawn["Yellow"], 1000, 100);
    EXPECT_NEAR(drawn["Green"], 1000, 100);

    birth->StandMats.clear();
    birth->SetRandomColor();
    for (EnemyCreator* c : birth->EnemyCreators) EXPECT_EQ(c->StandRender->SharedMaterial(), nullptr);
}

TEST_F(EnemyBirthTest, StandsStandInOneRowUpToThreeAndTwoRowsFromFour) {
    struct Case {
        int groups;
        std::vector<eng::Vec3> at;  // local positions of the switched-on stands
    };
    // The spawner stands at (1, 0, 15) and the stands are 2 apart.
    const Case cases[] = {
        {1, {{1, 0, 15}}},
        {2, {{2, 0, 15}, {0, 0, 15}}},
        {3, {{1, 0, 15}, {3, 0, 15}, {-1, 0, 15}}},
        {5, {{1, 0, 12.5f}, {3, 0, 12.5f}, {-1, 0, 12.5f}, {2, 0, 17.5f}, {0, 0, 17.5f}}},
        {6, {{1, 0, 12.5f}, {3, 0, 12.5f}, {-1, 0, 12.5f}, {1, 0, 17.5f}, {3, 0, 17.5f}, {-1, 0, 17.5f}}},
    };
    for (const Case& c : cases) {
        birth->BirthCount(c.groups);
        for (size_t i = 0; i < birth->EnemyCreators.size(); ++i) {
            EnemyCreator& stand = *birth->EnemyCreators[i];
            const bool on = i < c.at.size();
            EXPECT_EQ(stand.GetGameObject().ActiveSelf(), on) << c.groups << " groups, stand " << i;
            if (on) {
                EXPECT_EQ(stand.BirthPosition(), c.at[i]) << c.groups << " groups, stand " << i;
            }
        }
    }
}

TEST_F(EnemyBirthTest, GroupsBeyondTheStandsAreLeftOutAndNotCounted) {
    std::vector<Units> groups;
    for (int g = 0; g < 8; ++g) groups.push_back({{"Stickman_x1.5", g + 1}});
    const LevelInfo level = Level(5, groups);
    birth->Init(level);
    EXPECT_EQ(birth->BirthInfos.size(), 6u);
    EXPECT_EQ(birth->EnemyCount(), 1 + 2 + 3 + 4 + 5 + 6);
    EXPECT_EQ(birth->CurrentLevel()->GroupCount, 6);
    EXPECT_TRUE(eng::DevLog::Contains("8 groups for 6 stands", eng::LogLevel::Warn));
    for (EnemyCreator* c : birth->EnemyCreators) EXPECT_TRUE(c->GetGameObject().ActiveSelf());
    // The cached level itself is untouched.
    EXPECT_EQ(level.EnemyGroups.size(), 8u);
}

// The same waves with the whole crowd on a lane.
class EnemyWaves : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        lane = std::make_unique<flow_test::FlowScene>();
    }
    void TearDown() override {
        lane.reset();
        Fixture::TearDown();
    }
    std::unique_ptr<flow_test::FlowScene> lane;
};

TEST_F(EnemyWaves, TheFirstFrameOfPlayReleasesOnlyTheTimedUnits) {
    lane->enemyBirth->Init(
        Level(3, {{{"Stickman_x1.5", 1}, {"Stickman_x1.5", 1}}, {{"Stickman_x2", 1}, {"Stickman_x1.5", 1}}}));
    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    lane->Frames(1);
    // An empty lane: the timed releases come first, and their blood is already on the lane when the
    // reinforcement looks (each unit counts the blood of its class: 1 and 3).
    EXPECT_EQ(lane->enemies->GetAllEnemyBlood(), 4);
    EXPECT_EQ(lane->enemyBirth->BirthInfos[0].CurrentIndex, 1);
    EXPECT_EQ(lane->enemyBirth->BirthInfos[1].CurrentIndex, 1);
}

TEST_F(EnemyWaves, MorePlayersThanEnemyBloodBringReleasesForwardOnePerFrame) {
    lane->enemyBirth->Init(
        Level(30, {{{"Stickman_x1.5", 2}, {"Stickman_x1.5", 1}, {"Stickman_x1.5", 1}, {"Stickman_x1.5", 1}},
                   {{"Stickman_x1.5", 1}, {"Stickman_x1.5", 1}}}));
    StickmanAi::Stop();  // everyone stays where they are put
    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    lane->Frames(1);
    ASSERT_EQ(lane->enemies->GetAllEnemyBlood(), 3);
    lane->creator->CreateStickmen({0, 0, 0}, 6, StickmanType::Player, "Stickman_x1.5", "Blue");
    // Short by 3: one unit a frame, until the enemies' blood has caught up.
    lane->Frames(1);
    EXPECT_EQ(lane->enemies->GetAllEnemyBlood(), 4);
    lane->Frames(1);
    EXPECT_EQ(lane->enemies->GetAllEnemyBlood(), 5);
    lane->Frames(1);
    EXPECT_EQ(lane->enemies->GetAllEnemyBlood(), 6);
    lane->Frames(3);
    EXPECT_EQ(lane->enemies->GetAllEnemyBlood(), 6);
}

}  // namespace
