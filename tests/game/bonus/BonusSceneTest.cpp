// The bonus scene as it is made: every layout of the file kept, the first built (its walls, tiles
// and rewards), the camera placed by the layout's size and the screen's shape, and the lucky-reward
// table's text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/TextResources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "game/bonus/AreaPoint.h"
#include "game/bonus/BonusArea.h"
#include "game/bonus/BonusScene.h"
#include "game/bonus/BonusSceneCamera.h"
#include "game/bonus/LuckyReward.h"
#include "game/bonus/SceneObstacles.h"
#include "game/scene/SceneBottom.h"
#include "tests/support/Fixture.h"

namespace {

class BonusSceneTest : public dl::test::Fixture {
protected:
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
        Fixture::TearDown();
    }
    // A data folder whose "Data/BonusScene.txt" holds `text`.
    void ShipLayouts(const std::string& text) {
        folder = std::filesystem::temp_directory_path() /
                 ("bonus-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Data");
        std::ofstream(folder / "Data" / "BonusScene.txt", std::ios::binary) << text;
        eng::TextResources::SetDataFolder(folder);
    }
    static size_t ActiveTiles(const SceneBottom& bottom) {
        size_t n = 0;
        for (eng::GameObject* tile : bottom.Bottoms) n += tile && tile->ActiveInHierarchy();
        return n;
    }
    static void ExpectVec(eng::Vec3 got, eng::Vec3 want, float tolerance = 1e-3f) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, tolerance);
    }
    std::filesystem::path folder;
    eng::Scene scene;
};

TEST_F(BonusSceneTest, ThreeLinesKeepThreeLayoutsAndBuildTheFirst) {
    ShipLayouts(
        R"({"Width":2,"Height":1,"Groups":[{"GroupId":1,"Groups":[{"x":0,"y":0}]},{"GroupId":2,"Groups":[{"x":1,"y":0}]}]})"
        "\n"
        R"({"Width":6,"Height":6,"Groups":[{"GroupId":3,"Groups":[{"x":5,"y":5}]}]})"
        "\n"
        R"({"Width":7,"Height":8,"Groups":[]})");
    eng::GameObject& holder = scene.CreateObject("Templates");
    holder.SetActive(false);
    BonusArea area = BonusArea::Build(scene, holder, {0, 0, 0});
    ASSERT_EQ(area.Scene->AreaGroups.size(), 3u);
    EXPECT_EQ(area.Scene->AreaGroups[1].Width, 6);
    EXPECT_EQ(area.Scene->AreaGroups[2].Height, 8);
    // The first, 2 × 1, is what stands: two tiles, one wall, two rewards.
    const SceneBottom* bottom = area.Root->GetComponentInChildren<SceneBottom>();
    const SceneObstacles* walls = area.Root->GetComponentInChildren<SceneObstacles>();
    const AreaPoint* points = area.Root->GetComponentInChildren<AreaPoint>();
    ASSERT_TRUE(bottom && walls && points);
    EXPECT_EQ(ActiveTiles(*bottom), 2u) << "the layout's floor, not the 10 × 10 start";
    ASSERT_EQ(walls->ObsDic.size(), 1u);
    EXPECT_TRUE(walls->ObsDic.contains("0_0_1_0"));
    EXPECT_EQ(points->Points.size(), 2u);
    // Another layout replaces it whole.
    area.Show(1);
    EXPECT_EQ(ActiveTiles(*bottom), 36u);
    // Group 3's one cell sits in the corner among cells of no group: walled off on its two inner sides.
    std::vector<std::string> keys;
    for (const auto& [key, wall] : walls->ObsDic) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"4_5_5_5", "5_4_5_5"}));
    EXPECT_EQ(points->Points.size(), 1u);
}

TEST_F(BonusSceneTest, AFileWithoutALayoutBuildsNothingAndSaysSo) {
    ShipLayouts("\n\n");
    eng::GameObject& holder = scene.CreateObject("Templates");
    holder.SetActive(false);
    BonusArea area = BonusArea::Build(scene, holder, {0, 0, 0});
    EXPECT_TRUE(area.Scene->AreaGroups.empty());
    EXPECT_TRUE(eng::DevLog::Contains("Data/BonusScene.txt: no layout to build", eng::LogLevel::Error));
    area.Show(0);  // nothing to show: it stays as it was
    EXPECT_FALSE(area.Camera->GetGameObject().ActiveSelf());
}

TEST_F(BonusSceneTest, TheCameraStandsByTheLayoutsSizeAndTheScreensShape) {
    eng::GameObject& camera = scene.CreateObject("Camera");
    auto& place = scene.CreateObject("Bonus").AddComponent<BonusSceneCamera>();
    place.CameraTrf = &camera.GetTransform();
    struct Case {
        int32_t w, h;
        eng::Vec2 screen;
        eng::Vec3 at;
    } cases[] = {
        // (1920 / 1080) / (5 / 3) ≈ 1.0667 moves the 6 × 6 position out.
        {6, 6, {1080, 1920}, {0, 10.667f, -4.48f}},
        // 1.6 is wider than 5 : 3: the table position as it stands.
        {15, 9, {1200, 1920}, {0, 24, -11}},
        {9, 14, {1200, 2000}, {0, 22.8f, -10}},
        // A screen not yet sized: the table position, not a division by zero.
        {7, 3, {0, 0}, {0, 11, -4.79f}},
        {7, 3, {0, 1920}, {0, 11, -4.79f}},
    };
    for (const Case& c : cases) {
        scene.System<eng::RenderWorld>().SetScreenSize(c.screen);
        place.SetCameraPositionInScene(c.w, c.h);
        ExpectVec(camera.GetTransform().LocalPosition(), c.at);
    }
    // Sizes the table does not hold leave the camera where it is.
    camera.GetTransform().SetLocalPosition({1, 2, 3});
    for (int32_t side : {5, 16, 0, -3}) {
        place.SetCameraPositionInScene(side, side);
        ExpectVec(camera.GetTransform().LocalPosition(), {1, 2, 3});
    }
}

TEST_F(BonusSceneTest, TheSampleRewardTableIsWrittenToTheLogOnTheFirstFrame) {
    scene.CreateObject("LuckyReward").AddComponent<LuckyReward>();
    scene.Tick(1 / 60.0f);
    EXPECT_TRUE(eng::DevLog::Contains(
        R"({"Rewards":[{"RewardId":1,"RewardInfo":{"MaxRewardCount":1,"MinRewardCount":1,"MaxDiceNumber":1,"MinDiceNumber":1},"RewardType":1},)"
        R"({"RewardId":1,"RewardInfo":{"MaxRewardCount":1,"MinRewardCount":1,"MaxDiceNumber":1,"MinDiceNumber":1},"RewardType":10},)"
        R"({"RewardId":1,"RewardInfo":{"MaxRewardCount":1,"MinRewardCount":1,"MaxDiceNumber":1,"MinDiceNumber":1},"RewardType":20}]})"));
}

TEST_F(BonusSceneTest, ARewardPaysByTheNumberTheDieShows) {
    // The shipped table's group 3: a chest level for 4 to 6, 20 to 60 coins for 1 to 3.
    LuckyRewards table;
    table.Rewards = {{3, {1, 1, 6, 4}, LuckyRewardType::Chest}, {3, {60, 20, 3, 1}, LuckyRewardType::Coin}};
    struct Case {
        int32_t group, face;
        LuckyRewardType type;
        int32_t count;
    } cases[] = {{3, 1, LuckyRewardType::Coin, 20}, {3, 2, LuckyRewardType::Coin, 40},
                 {3, 3, LuckyRewardType::Coin, 60}, {3, 5, LuckyRewardType::Chest, 1}};
    for (const Case& c : cases) {
        const LuckyRewardUnit* unit = FindLuckyReward(table, c.group, c.face);
        ASSERT_NE(unit, nullptr) << c.face;
        EXPECT_EQ(unit->RewardType, c.type) << c.face;
        EXPECT_EQ(LuckyRewardCount(*unit, c.face), c.count) << c.face;
    }
    EXPECT_EQ(FindLuckyReward(table, 2, 3), nullptr);
    EXPECT_EQ(FindLuckyReward(table, 3, 7), nullptr);
    // Bounds upside down pay the minimum, and extreme ones do not overflow.
    const LuckyRewardUnit odd{1, {5, 9, 1, 6}, LuckyRewardType::Coin};
    EXPECT_EQ(LuckyRewardCount(odd, 3), 9);
    const LuckyRewardUnit wide{1, {INT32_MAX, 0, INT32_MAX, INT32_MIN}, LuckyRewardType::Coin};
    EXPECT_EQ(LuckyRewardCount(wide, INT32_MAX), INT32_MAX);
}

}  // namespace
