// The obstacles in the real game scene, on the real physics: level 2 shows its sliders, a die
// thrown at one bounces off it, and in the level the bot plays the stickmen get past them, never
// left inside one, and the level is won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/dice/DiceTemplates.h"
#include "game/dice/GameDice.h"
#include "game/flow/PlayManager.h"
#include "game/obstacles/ObstacleSceneMgr.h"
#include "game/scene/assembly/GameScene.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

// Counts the dice that hit the obstacle it sits on.
class DiceHits : public eng::Component {
public:
    int hits = 0;
    void OnCollisionEnter(const eng::Collision& c) override {
        if (c.gameObject && c.gameObject->Layer() == GameDice::kDiceLayer) ++hits;
    }
    bool WantsFrameCalls() const override { return false; }
};

class ObstaclesInPlayTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        PlayerPrefsManager::Instance().CurrentLevel(2);
        scene_ = std::make_unique<eng::Scene>(3);
        GameScene::Build(*scene_);
        bot = &GameBot::Add(*scene_);
        bot->BuyUpgrades = false;
        for (int f = 0; f < 5; ++f) Frame();
        ASSERT_EQ(PlayManager::Instance().PlayingLv(), 2);
        ObstacleSceneMgr* mgr = ObstacleSceneMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        ASSERT_GE(mgr->SceneCount(), 1);
        for (const auto& place : mgr->Scenes[0]->Children()) bodies.push_back(place->Children()[0].get());
        ASSERT_FALSE(bodies.empty());
    }
    void Frame() { scene_->Tick(1 / 60.0f); }
    eng::Scene& scene() { return *scene_; }

    // How deep a unit stands inside an obstacle body, taken as an upright cylinder in an upright box.
    static float Depth(const StickmanInfo& unit, const eng::GameObject& body) {
        const auto* box = body.GetComponent<eng::BoxCollider>();
        const eng::Transform& t = body.GetTransform();
        const Vec3 l = glm::inverse(t.Rotation()) * (unit.GetTransform().Position() - t.Position());
        const Vec3 h = box->Size() * 0.5f;
        if (l.y > box->Size().y - 0.12f) return 0;  // on top of it
        const float r = 0.3f * unit.GetTransform().LossyScale().x;
        const float ax = std::abs(l.x), az = std::abs(l.z);
        if (ax <= h.x && az <= h.z) return r + std::min(h.x - ax, h.z - az);
        const float dx = std::max(0.0f, ax - h.x), dz = std::max(0.0f, az - h.z);
        return std::max(0.0f, r - std::sqrt(dx * dx + dz * dz));
    }

    std::unique_ptr<eng::Scene> scene_;
    GameBot* bot = nullptr;
    std::vector<eng::GameObject*> bodies;  // level 2's obstacles
};

TEST_F(ObstaclesInPlayTest, ADieThrownAtASliderBouncesOffIt) {
    eng::GameObject& slider = *bodies[0];
    auto& hits = slider.AddComponent<DiceHits>();
    const Vec3 at = slider.GetTransform().Position();
    const float nearFace = at.z - slider.GetComponent<eng::BoxCollider>()->Size().z * 0.5f;
    eng::GameObject* die = scene().Instantiate(DiceTemplates::PlayerDice, nullptr);
    ASSERT_NE(die, nullptr);
    GameDice* dice = die->GetComponent<GameDice>();
    dice->Init({at.x, 0.5f, nearFace - 1.5f});
    dice->Roll({0, 1.5f, 9}, nullptr, nullptr);
    float mostZ = -100, leastVz = 100;
    for (int f = 0; f < 90; ++f) {
        Frame();
        mostZ = std::max(mostZ, die->GetTransform().Position().z);
        leastVz = std::min(leastVz, die->GetComponent<eng::Rigidbody>()->Velocity().z);
    }
    EXPECT_GT(hits.hits, 0) << "the die met the slider";
    EXPECT_LT(leastVz, 0) << "and came back off it";
    EXPECT_LT(mostZ, nearFace) << "never getting through it";
}

// The bot plays level 2 to its end (at most 90 s of play): stickmen get past the sliders (from one
// side of a slider's line to the other), none that has made a move is ever left inside one by more
// than a step of its slide (a unit may be made inside one, where a die came to rest on it, and is
// put out at its first move), and the level is won.
TEST_F(ObstaclesInPlayTest, InLevelTwoTheStickmenPassTheSlidersAndTheLevelIsWon) {
    // Per unit and slider: -1 last seen before the slider's line, 1 beyond it.
    std::map<std::pair<const StickmanInfo*, size_t>, int> side;
    std::map<const StickmanInfo*, int> seen;  // frame a unit was last seen in play
    int crossings = 0;
    float deepest = 0;
    for (int f = 0; f < 90 * 60 && bot->Levels().empty(); ++f) {
        Frame();
        for (StickmanInfo* u : StickmanCreator::Instance()->StickmanInfos()) {
            if (!u->IsUsing) {
                seen.erase(u);
                continue;
            }
            const bool moved = seen.count(u) && seen[u] == f - 1;
            seen[u] = f;
            const float z = u->GetTransform().Position().z;
            for (size_t i = 0; i < bodies.size(); ++i) {
                const float line = bodies[i]->GetTransform().Position().z;
                const int now = z < line - 0.6f ? -1 : z > line + 0.6f ? 1 : 0;
                int& was = side[{u, i}];
                if (now != 0) {
                    if (moved && was != 0 && was != now) ++crossings;
                    was = now;
                }
                if (moved) deepest = std::max(deepest, Depth(*u, *bodies[i]));
            }
        }
    }
    ASSERT_FALSE(bot->Levels().empty()) << "level 2 came to no end in 90 s";
    EXPECT_EQ(bot->Levels()[0].Result, "Won");
    EXPECT_GT(crossings, 0) << "no stickman got past a slider";
    EXPECT_LT(deepest, 0.06f) << "a stickman was left inside a slider";
}

// The game's lane keeps its units: one found under the ground and past a side wall (the lane is 8
// across) is back on the ground inside the walls a frame later, and the dev log says so.
TEST_F(ObstaclesInPlayTest, AUnitThatLeftTheLaneIsPutBackOnIt) {
    StickmanInfo* unit = nullptr;
    for (int f = 0; f < 20 * 60 && !unit; ++f) {
        Frame();
        for (StickmanInfo* u : StickmanCreator::Instance()->StickmanInfos())
            if (u->IsUsing && u->StickmanType == StickmanType::Enemy) unit = u;
    }
    ASSERT_NE(unit, nullptr) << "no enemy came onto the lane in 20 s";
    const float z = unit->GetTransform().LocalPosition().z;
    unit->GetTransform().SetLocalPosition({6, -40, z});
    Frame();
    Frame();
    const Vec3 p = unit->GetTransform().LocalPosition();
    EXPECT_TRUE(eng::DevLog::Contains("fell under the lane at (6.00, -40.", eng::LogLevel::Error));
    EXPECT_LE(p.x, 4 - unit->Controller->Radius() * unit->GetTransform().LossyScale().x + 1e-4f);
    EXPECT_NEAR(p.y, 0, 0.05f);
}

}  // namespace
