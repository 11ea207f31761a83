// The bonus floor's builders on records of a few cells: the walls between groups (one per edge,
// keyed by the two cells, placed half a cell out at the wall height), the reward objects at the
// groups' centres, and a second layout replacing the first rather than piling onto it.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/bonus/AreaPoint.h"
#include "game/bonus/SceneObstacles.h"
#include "tests/support/Fixture.h"

namespace {

class BonusFloorTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (const char* name : {"WallVer", "WallHor", "Coins", "Chest"})
            scene.GetTemplates().Register(name, [name](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
                return s.CreateObject(name, parent);
            });
        holder = &scene.CreateObject("Templates");
        holder->SetActive(false);
        walls = &scene.CreateObject("SceneObstacles").AddComponent<SceneObstacles>();
        walls->Obstacle_Ver = scene.Instantiate("WallVer", holder);
        walls->Obstacle_Hor = scene.Instantiate("WallHor", holder);
        points = &scene.CreateObject("AreaPoint").AddComponent<AreaPoint>();
        points->RewardsPrefab = {{1, scene.Instantiate("Coins", holder)}, {2, scene.Instantiate("Chest", holder)}};
    }
    static AreaGroups Layout(int32_t w, int32_t h, std::vector<PosGroup> groups) { return {w, h, std::move(groups)}; }
    static void ExpectVec(eng::Vec3 got, eng::Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
    // Walls and rewards that are in the scene and shown, as the player sees them.
    static size_t Shown(const eng::GameObject& parent) {
        size_t n = 0;
        for (const auto& child : parent.Children()) n += child->ActiveInHierarchy();
        return n;
    }
    eng::Scene scene;
    eng::GameObject* holder = nullptr;
    SceneObstacles* walls = nullptr;
    AreaPoint* points = nullptr;
};

TEST_F(BonusFloorTest, TwoCellsSideBySideMakeOneWallBetweenThem) {
    walls->Init(Layout(2, 1, {{1, {{0, 0}}}, {2, {{1, 0}}}}));
    ASSERT_EQ(walls->ObsDic.size(), 1u);
    ASSERT_TRUE(walls->ObsDic.contains("0_0_1_0"));
    eng::GameObject* wall = walls->ObsDic["0_0_1_0"];
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Name(), "WallHor");
    EXPECT_TRUE(wall->ActiveInHierarchy());
    ExpectVec(wall->GetTransform().LocalPosition(), {0.5f, 0.18f, 0});
    ASSERT_NE(walls->Content.Get(), nullptr);
    EXPECT_EQ(wall->Parent(), walls->Content.Get());
    ExpectVec(walls->Content->GetTransform().LocalPosition(), {-0.5f, 0, 0});
}

TEST_F(BonusFloorTest, WallsStandOnlyWhereAGroupMeetsAnotherCell) {
    struct Case {
        const char* what;
        AreaGroups layout;
        std::vector<std::string> keys;
    } cases[] = {
        {"one group fills the grid", Layout(3, 2, {{1, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}}}), {}},
        // The middle cell of a 3 × 3 group has walls on none of its sides; only the cell outside
        // the group (2, 2) is walled off, on its two inner sides.
        {"a cell among its own", Layout(3, 3, {{1, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}}}),
         {"1_2_2_2", "2_1_2_2"}},
        // One above the other: an up/down edge, the smaller cell first from either side.
        {"cells one above the other", Layout(1, 2, {{1, {{0, 1}}}, {2, {{0, 0}}}}), {"0_0_0_1"}},
    };
    for (const Case& c : cases) {
        walls->Init(c.layout);
        std::vector<std::string> keys;
        for (const auto& [key, wall] : walls->ObsDic) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.what;
    }
    // The up/down wall is a vertical-neighbour wall, half a cell towards the upper cell.
    eng::GameObject* wall = walls->ObsDic["0_0_0_1"];
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Name(), "WallVer");
    ExpectVec(wall->GetTransform().LocalPosition(), {0, 0.18f, -0.5f});
}

TEST_F(BonusFloorTest, ASecondLayoutReplacesTheFirstWallsAndRewards) {
    const AreaGroups first = Layout(2, 1, {{1, {{0, 0}}}, {2, {{1, 0}}}});
    walls->Init(first);
    points->Init(first);
    eng::GameObject* firstContent = walls->Content;
    const AreaGroups second = Layout(1, 2, {{2, {{0, 0}}}, {1, {{0, 1}}}});
    walls->Init(second);
    points->Init(second);
    // The old container is gone from the frame of the second Init: it neither shows nor takes walls.
    EXPECT_NE(walls->Content.Get(), firstContent);
    EXPECT_EQ(walls->ObsDic.size(), 1u);
    EXPECT_EQ(Shown(walls->GetGameObject()), 1u) << "one container of walls on show";
    EXPECT_EQ(Shown(points->GetGameObject()), 2u) << "one reward per group of the second layout";
    scene.Tick(1 / 60.0f);
    EXPECT_EQ(walls->GetGameObject().Children().size(), 1u);
    EXPECT_EQ(points->GetGameObject().Children().size(), 2u);
    ASSERT_EQ(points->Points.size(), 2u);
    // Rewards in group order at the groups' centres: group 2 at (0, 0), group 1 at (0, 1).
    EXPECT_EQ(points->Points[0]->Name(), "Chest");
    ExpectVec(points->Points[1]->GetTransform().LocalPosition(), {0, 0, -1});
    ExpectVec(points->GetTransform().LocalPosition(), {0, 0, 0.5f});
    // Clearing after a rebuild leaves nothing pointing at the destroyed container.
    walls->ClearObstacles();
    EXPECT_EQ(walls->Content.Get(), nullptr);
    walls->HideAllObstacles();
    walls->Init(first);
    EXPECT_EQ(walls->ObsDic.size(), 1u);
}

TEST_F(BonusFloorTest, ARewardSitsAtTheMeanOfItsCellsAndUnknownIdsGetNone) {
    points->Init(Layout(4, 3, {{1, {{0, 0}, {1, 0}, {0, 1}}}, {7, {{3, 2}}}, {2, {{2, 2}, {3, 1}}}}));
    ASSERT_EQ(points->Points.size(), 2u) << "group 7 has no reward template";
    ExpectVec(points->Points[0]->GetTransform().LocalPosition(), {1 / 3.0f, 0, -1 / 3.0f});
    ExpectVec(points->Points[1]->GetTransform().LocalPosition(), {2.5f, 0, -1.5f});
    ExpectVec(points->GetTransform().LocalPosition(), {-1.5f, 0, 1});
}

}  // namespace
