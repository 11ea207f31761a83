#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "game/dice/Stickman_Dice.h"
#include "tests/game/dice/DiceScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::DiceScene;
using dice_test::RollRecord;

class StickmanDiceTest : public dl::test::Fixture {};

// A big unit standing on the lane, 4 units in front of the hand.
struct Standing {
    explicit Standing(DiceScene& s) {
        unit = &s.scene.CreateObject("BigUnit");
        unit->GetTransform().SetPosition({0, 0, -11});
        unit->AddComponent<eng::CharacterController>(
            eng::CharacterControllerDef{.radius = 0.6f, .height = 2.0f, .center = {0, 1, 0}});
        auto& d = unit->AddComponent<Stickman_Dice>();
        d.HitedByDice = [this] { ++hits; };
    }
    eng::GameObject* unit = nullptr;
    int hits = 0;
};

TEST_F(StickmanDiceTest, ARollingDieStrikesOnceAndADieAtRestNever) {
    DiceScene s;
    Standing big(s);
    RollRecord r;
    // Thrown straight at the unit's body: it touches it in the air.
    s.Throw({0, 2.5f, 6}, r);
    for (int i = 0; i < 600 && !r.value; ++i) s.Frames(1);
    ASSERT_TRUE(r.value);
    EXPECT_EQ(big.hits, 1);

    // At rest (or in the hand) a die touching the unit is no strike.
    GameDice* die = s.pool->Caches.at(0);
    eng::Collision touch{.gameObject = &die->GetGameObject()};
    big.unit->GetComponent<Stickman_Dice>()->OnCollisionEnter(touch);
    EXPECT_EQ(big.hits, 1);
    die->Init({0, 0, 0});
    big.unit->GetComponent<Stickman_Dice>()->OnCollisionEnter(touch);
    EXPECT_EQ(big.hits, 1);
    // Nor is anything that is not a die.
    eng::Collision wall{.gameObject = s.lane.leftWall};
    big.unit->GetComponent<Stickman_Dice>()->OnCollisionEnter(wall);
    EXPECT_EQ(big.hits, 1);
}

}  // namespace
