// The assembled game scene: the lane is what the dice and the crowd need (one box ground with its
// top at the lane origin, walls whose colliders stand above the hand), the stands and containers
// share the lane's frame, the panels come up with the start screen, and dice thrown as hard and as
// wide as the aim allows stay on the lane.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRules.h"
#include "game/ai/PlayerAi.h"
#include "game/ai/PlayerBirth.h"
#include "game/ai/StickmanAi.h"
#include "game/dice/DiceThrowControl.h"
#include "game/dice/GameDice.h"
#include "game/dice/PlayerDiceCache.h"
#include "game/scene/CloudEffectMgr.h"
#include "game/scene/SceneHelper.h"
#include "game/scene/SceneMgr.h"
#include "game/scene/assembly/GameScene.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "game/ui/UIManager.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScreenShown.h"

namespace {

class GameSceneTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        game = GameScene::Build(scene);
    }
    // Every collider in the subtree of `o`.
    static void Colliders(eng::GameObject& o, std::vector<eng::Collider*>& out) {
        if (auto* c = o.GetComponent<eng::Collider>()) out.push_back(c);
        for (const auto& child : o.Children()) Colliders(*child, out);
    }
    eng::Scene scene;
    GameScene game;
};

TEST_F(GameSceneTest, BuildsWithoutAProblemAndShowsTheStartScreen) {
    EXPECT_FALSE(eng::DevLog::Contains("", eng::LogLevel::Warn));
    scene.Tick(1 / 60.0f);
    EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
    for (const std::string& tag : GameScene::PanelTags())
        EXPECT_TRUE(scene.Find("UIPrefabMgr/" + tag) || UIManager::UIs.contains(tag)) << tag << " is held";
    EXPECT_FALSE(eng::DevLog::Contains("", eng::LogLevel::Warn));
}

TEST_F(GameSceneTest, TheGroundIsOneBoxWhoseTopIsTheLaneOrigin) {
    EXPECT_EQ(SceneMgr::ScenePosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(SceneMgr::SceneForward(), eng::Vec3(0, 0, 1));
    std::vector<eng::Collider*> colliders;
    Colliders(*game.Ground, colliders);
    ASSERT_EQ(colliders.size(), 1u) << "tiles have no colliders of their own";
    auto* box = dynamic_cast<eng::BoxCollider*>(colliders[0]);
    ASSERT_NE(box, nullptr);
    const eng::Vec3 top =
        game.Ground->GetTransform().TransformPoint(box->Center() + eng::Vec3(0, box->Size().y / 2, 0));
    EXPECT_NEAR(top.y, 0, 1e-5f);
    // It reaches under the walls.
    EXPECT_GE(box->Size().x, game.Config.Lane.Width);
    EXPECT_GE(box->Size().z, game.Config.Lane.Length);
}

// A fighter's controller reports the units and hazards it touches, not the lane's ground and walls
// it touches at every step (the controllers' own tests show what a left-out layer means).
TEST_F(GameSceneTest, AFightersMovesReportUnitsAndHazardsButNotTheLane) {
    std::vector<eng::Collider*> lane;
    Colliders(*game.Ground, lane);
    Colliders(*scene.Find("Lane/SceneBound"), lane);
    ASSERT_EQ(lane.size(), 5u) << "the ground and the four walls";
    for (StickmanType side : {StickmanType::Player, StickmanType::Enemy}) {
        const char* cls = side == StickmanType::Player ? "Stickman_x1.5" : "Stickman_x2";
        auto made = StickmanCreator::Instance()->CreateStickmen({0, 0, 4}, 1, side, cls, "Blue");
        ASSERT_EQ(made.size(), 1u);
        const uint32_t heard = made[0]->StickmanCC()->ReportedLayers();
        EXPECT_TRUE(heard & eng::LayerBit(made[0]->GetGameObject().Layer())) << "other units";
        EXPECT_TRUE(heard & eng::LayerBit(PlayerAi::kHazardLayer));
        for (const eng::Collider* c : lane)
            EXPECT_FALSE(heard & eng::LayerBit(c->GetGameObject().Layer())) << c->GetGameObject().Name();
        made[0]->Hide();
    }
}

TEST_F(GameSceneTest, TheWallsFrameTheLaneAndStandAboveTheHand) {
    const LaneTunables& l = game.Config.Lane;
    eng::GameObject* bound = scene.Find("Lane/SceneBound");
    ASSERT_NE(bound, nullptr);
    for (const char* name : {"BoundLeft", "BoundRight", "BoundUp", "BoundDown"}) {
        SCOPED_TRACE(name);
        eng::GameObject* wall = bound->FindChild(name);
        ASSERT_NE(wall, nullptr);
        auto* box = wall->GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const eng::Vec3 top =
            wall->GetTransform().TransformPoint(box->Center() + eng::Vec3(0, box->Size().y / 2, 0));
        EXPECT_GT(top.y, game.DiceHand->GetTransform().Position().y + 1);
    }
    // Inner faces on the lane's edges: the left wall at +x, the right one at −x.
    const float t = l.WallThickness;
    EXPECT_NEAR(bound->FindChild("BoundLeft")->GetTransform().Position().x, l.Width / 2 + t / 2, 1e-4f);
    EXPECT_NEAR(bound->FindChild("BoundRight")->GetTransform().Position().x, -(l.Width / 2 + t / 2), 1e-4f);
    EXPECT_NEAR(bound->FindChild("BoundDown")->GetTransform().Position().z, l.BackZ - t / 2, 1e-4f);
    EXPECT_NEAR(bound->FindChild("BoundUp")->GetTransform().Position().z, l.BackZ + l.Length + t / 2, 1e-4f);
}

TEST_F(GameSceneTest, StandsAndContainerShareTheLanesFrame) {
    ASSERT_EQ(game.PlayerStands.size(), 3u);
    ASSERT_GE(game.EnemyStands.size(), 6u);
    eng::Transform& lane = game.Lane->GetTransform();
    EXPECT_EQ(game.StickmanContent->GetTransform().Parent(), &lane);
    EXPECT_EQ(game.StickmanContent->GetTransform().LocalPosition(), eng::Vec3(0, 0, 0));
    for (eng::GameObject* side : {game.PlayerSide, game.EnemySide}) {
        EXPECT_EQ(side->GetTransform().Parent(), &lane);
        EXPECT_EQ(side->GetTransform().LocalPosition(), eng::Vec3(0, 0, 0));
    }
    for (eng::GameObject* s : game.PlayerStands) {
        EXPECT_EQ(s->GetTransform().Parent(), &game.PlayerSide->GetTransform()) << "a sibling of its spawner";
        EXPECT_LT(s->GetTransform().LocalPosition().z, -3) << "behind the defeat line";
    }
    for (eng::GameObject* s : game.EnemyStands)
        EXPECT_EQ(s->GetTransform().Parent(), &game.EnemySide->GetTransform());
    // The enemy side is what the play controller hides outside normal levels.
    ASSERT_NE(SceneHelper::Instance, nullptr);
    EXPECT_EQ(SceneHelper::Instance->EnemyObjs, std::vector<eng::GameObject*>{game.EnemySide});
    EXPECT_EQ(SceneHelper::Instance->ChestObjs, std::vector<eng::GameObject*>{game.ChestSide});
}

// Groups stand inside the walls wherever their stand is. The shipped tunables' widest case is four
// Stickman_x4 on an outer enemy stand (x = ±EnemyBirth.SpaceLength): their diamond would reach
// past the wall's inner face; moved across the lane, it keeps its shape and touches the face.
TEST_F(GameSceneTest, GroupsStandInsideTheWalls) {
    StickmanAi::Stop();  // the units stay where they are put
    eng::GameObject* bound = scene.Find("Lane/SceneBound");
    ASSERT_NE(bound, nullptr);
    const float t = game.Config.Lane.WallThickness;
    // The left wall stands at +x, the right one at −x.
    const float innerMin = bound->FindChild("BoundRight")->GetTransform().Position().x + t / 2;
    const float innerMax = bound->FindChild("BoundLeft")->GetTransform().Position().x - t / 2;
    const float stand = game.Config.EnemyBirth.SpaceLength;
    const float z = game.Config.EnemyBirth.Position.z;
    StickmanCreator& creator = *StickmanCreator::Instance();
    struct Case {
        const char* cls;
        int count;
        float x;
    };
    for (Case c :
         {Case{"Stickman_x4", 4, stand}, Case{"Stickman_x4", 4, -stand}, Case{"Stickman_x4.5", 5, stand},
          Case{"Stickman_x5", 6, -stand}, Case{"Stickman_x5", 3, stand}, Case{"Stickman_x3", 12, stand},
          Case{"Stickman_x5", 40, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + c.cls + " at x = " + std::to_string(c.x));
        auto made = creator.CreateStickmen({c.x, 0, z}, c.count, StickmanType::Enemy, c.cls, "Red");
        ASSERT_EQ(made.size(), static_cast<size_t>(c.count));
        for (const StickmanInfo* u : made) {
            const float x = u->GetTransform().Position().x, half = u->Width() / 2;
            EXPECT_GE(x - half, innerMin - 1e-4f);
            EXPECT_LE(x + half, innerMax + 1e-4f);
        }
        if (c.count == 4 && c.x > 0) {
            // Still the diamond: its two side units 2 × 0.866 × (w + 0.35) apart, the outer one at the face.
            const float w = made[0]->Width();
            EXPECT_NEAR(made[3]->GetTransform().Position().x - made[2]->GetTransform().Position().x,
                        2 * 0.866f * (w + 0.35f), 1e-4f);
            EXPECT_NEAR(made[3]->GetTransform().Position().x + w / 2, innerMax, 1e-4f);
            EXPECT_NEAR(made[0]->GetTransform().Position().x, made[1]->GetTransform().Position().x, 1e-5f);
        }
        for (StickmanInfo* u : made) u->Hide();
    }
}

// Units are made from the tunables' class table: a class given another size, capsule and speed in
// the file walks the lane that way; every class of both sides has its template.
class GameSceneCrowdTest : public dl::test::Fixture {};

TEST_F(GameSceneCrowdTest, UnitsAreMadeFromTheTunablesClassTable) {
    {
        GameSceneConfig config = GameSceneConfig::FromText(
            R"({"EnemyClasses": [{"Name": "Stickman_x2", "Scale": 1.7, "Radius": 0.4, "Height": 1.2, "MoveSpeed": 2.5,
                                  "MoveRate": 0.8}]})",
            "scene.json");
        eng::Scene scene;
        GameScene game = GameScene::Build(scene, config);
        StickmanCreator* creator = StickmanCreator::Instance();
        ASSERT_NE(creator, nullptr);
        EXPECT_EQ(creator->EnemyPrefabsDic.size(), 9u);
        EXPECT_EQ(creator->PlayerPrefabsDic.size(), 1u);
        EXPECT_EQ(creator->StickmanMatsDic.size(), 4u);
        EXPECT_EQ(creator->StickmanContent, game.StickmanContent);

        auto made = creator->CreateStickmen({0, 0, 10}, 1, StickmanType::Enemy, "Stickman_x2", "Green");
        ASSERT_EQ(made.size(), 1u);
        StickmanInfo& unit = *made[0];
        EXPECT_EQ(unit.GetTransform().Parent(), &game.StickmanContent->GetTransform());
        EXPECT_FLOAT_EQ(unit.Scale(), 1.7f);
        EXPECT_FLOAT_EQ(unit.StickmanCC()->Radius(), 0.4f);
        EXPECT_FLOAT_EQ(unit.StickmanCC()->Height(), 1.2f);
        auto* ai = unit.GetComponent<StickmanAi>();
        ASSERT_NE(ai, nullptr);
        EXPECT_FLOAT_EQ(ai->MoveSpeed, 2.5f);
        EXPECT_FLOAT_EQ(ai->MoveRate, 0.8f);
        // A class the file left alone keeps its built-in entry.
        auto player = creator->CreateStickmen({0, 0, -4}, 1, StickmanType::Player, "Stickman_x1.5", "Blue");
        ASSERT_EQ(player.size(), 1u);
        EXPECT_FLOAT_EQ(player[0]->Scale(), config.PlayerClass("Stickman_x1.5")->Scale);

        // The spawner has its three stands, the puffs a template per team colour.
        ASSERT_NE(PlayerBirth::Instance(), nullptr);
        EXPECT_EQ(PlayerBirth::Instance()->BirthStand, game.PlayerStands);
        ASSERT_NE(CloudEffectMgr::Instance(), nullptr);
        EXPECT_EQ(CloudEffectMgr::Instance()->EffectPrefab.size(), 4u);
    }
}

// The hardest and widest throws the aim allows: 9 units/s forward, 3 up, up to 80° to either side,
// from the hand. Every die comes to rest on the lane.
TEST_F(GameSceneTest, DiceThrownAsHardAndWideAsTheAimAllowsStayOnTheLane) {
    scene.Tick(1 / 60.0f);  // the start-up sets up the level: a die in the thrower's hand
    DiceThrowControl& thrower = *game.Thrower.Control;
    const LaneTunables& l = game.Config.Lane;
    int settled = 0;
    bool done = false;
    eng::Vec3 rest{0};
    thrower.RollWatch = [&](const GameDice&, int, eng::Vec3 at) {
        done = true;
        rest = at;
    };
    for (float yaw : {-80.0f, -60.0f, -30.0f, 0.0f, 30.0f, 60.0f, 80.0f}) {
        for (float speed : {4.5f, 9.0f}) {
            SCOPED_TRACE(yaw);
            thrower.Init();  // a fresh die in hand for each throw
            ASSERT_TRUE(thrower.EnableThrowDice());
            const float a = glm::radians(yaw);
            done = false;
            thrower.ThrowDice({std::sin(a) * speed, 3, std::cos(a) * speed});
            for (int f = 0; f < 60 * 6 && !done; ++f) scene.Tick(1 / 60.0f);
            ASSERT_TRUE(done) << "the die came to rest";
            EXPECT_LE(std::abs(rest.x), l.Width / 2);
            EXPECT_GE(rest.z, l.BackZ);
            EXPECT_LE(rest.z, l.BackZ + l.Length);
            ++settled;
        }
    }
    EXPECT_EQ(settled, 14);
}

}  // namespace
