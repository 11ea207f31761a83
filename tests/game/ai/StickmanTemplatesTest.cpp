/*
 * Makes units from the stickman templates and checks that the numbers in the definition reach the
 * finished unit, that a reused unit starts afresh, and that a falling object knocks a substitute
 * figure off only on the right layer. CrowdScene takes the definition when it is constructed, so a
 * test edits the rows first and then asks the scene for enemies and players. Frames then runs the
 * scene on, which animation changes and falling bodies need before they can be checked.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ai/FailedListener.h"
#include "game/stickman/TinyStickmanSubstitute.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

class StickmanTemplatesTest : public dl::test::Fixture {};

TEST_F(StickmanTemplatesTest, EveryClassIsMadeWithItsOwnSizeControllerAndSpeed) {
    StickmanTemplatesDef def = StickmanTemplates::DefaultDef();
    ASSERT_EQ(def.enemies.size(), 9u);
    // The name alone would give "Stickman_x3" a scale of 1.5, half its nominal size, so finding
    // 1.7 on the unit shows that the row was used.
    def.enemies[4] = {.sizeClass = "Stickman_x3",
                      .scale = 1.7f,
                      .radius = 0.4f,
                      .height = 1.2f,
                      .moveSpeed = 0.8f,
                      .moveRate = 0.5f};
    CrowdScene s(1, def);
    ASSERT_EQ(s.creator->EnemyPrefabs.size(), 9u);
    ASSERT_EQ(s.creator->PlayerPrefabs.size(), 1u);
    EXPECT_EQ(s.creator->PlayerPrefabs[0]->Name(), "Stickman_x1.5");
    EXPECT_EQ(s.creator->StickmanMatsDic.size(), 4u);

    StickmanInfo& e = s.Enemy({0, 0, 5}, "Stickman_x3", "Yellow");
    EXPECT_EQ(e.GetTransform().LocalScale(), eng::Vec3(1.7f));
    // Radius and height come back as the row has them, 0.4 and 1.2, not multiplied by the 1.7
    // scale.
    EXPECT_FLOAT_EQ(e.Radius(), 0.4f);
    EXPECT_FLOAT_EQ(e.StickmanCC()->Height(), 1.2f);
    auto* ai = e.GetComponent<EnemyAi>();
    ASSERT_NE(ai, nullptr);
    EXPECT_FLOAT_EQ(ai->MoveSpeed, 0.8f);
    EXPECT_FLOAT_EQ(ai->MoveRate, 0.5f);
    EXPECT_NE(e.GetComponent<FailedListener>(), nullptr) << "enemies watch the defeat line";
    // The animator is the first child's, shared by the figure and the walker.
    eng::GameObject& body = e.GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(ai->AiAnimator, body.GetComponent<eng::Animator>());
    EXPECT_EQ(e.StickmanAnimator, ai->AiAnimator);
    EXPECT_EQ(e.StickmanRender, body.GetComponent<eng::SkinnedMeshRenderer>());

    StickmanInfo& p = s.Player({0, 0, -5});
    EXPECT_EQ(p.GetTransform().LocalScale(), eng::Vec3(0.75f));
    EXPECT_NE(p.GetComponent<PlayerAi>(), nullptr);
    EXPECT_EQ(p.GetComponent<FailedListener>(), nullptr);
    EXPECT_GT(p.GetComponent<PlayerAi>()->MoveSpeed, 0);
}

TEST_F(StickmanTemplatesTest, APooledUnitComesBackWalkingNotCheering) {
    CrowdScene s;
    StickmanInfo& p = s.Player({0, 0, -5});
    p.GetComponent<PlayerAi>()->CheerUp();
    s.Frames(1);
    EXPECT_EQ(p.StickmanAnimator->CurrentStateName(), "cheer");
    p.Hide();
    // The same address proves that the hidden unit was reused. A newly made one would be walking
    // anyway and would not show that the cheer was cleared.
    EXPECT_EQ(&s.Player({0, 0, -5}), &p);
    EXPECT_EQ(p.StickmanAnimator->CurrentStateName(), "walk");
}

TEST_F(StickmanTemplatesTest, ADieKnocksTheSubstituteFigureOff) {
    CrowdScene s;
    auto figure = [&](float x) -> eng::GameObject& {
        eng::GameObject& top = s.scene.CreateObject("Figure");
        eng::GameObject& body = s.scene.CreateObject("Body", &top);
        body.GetTransform().SetPosition({x, 0.3f, 0});
        body.AddComponent<eng::SphereCollider>();
        // The collider sits on the child, but TopParent is the object the test expects to be
        // switched off, so the two must be linked here.
        body.AddComponent<TinyStickmanSubstitute>().TopParent = &top;
        return top;
    };
    auto drop = [&](float x, int layer) {
        eng::GameObject& o = s.scene.CreateObject("Falling");
        o.SetLayer(layer);
        o.GetTransform().SetPosition({x, 2, 0});
        o.GetTransform().SetLocalScale(eng::Vec3(0.5f));
        o.AddComponent<eng::SphereCollider>();
        o.AddComponent<eng::Rigidbody>();
    };
    eng::GameObject& hitByDie = figure(-2);
    eng::GameObject& hitByOther = figure(2);
    // The two drops differ only in layer, 9 against 0, and the 4 units between them keep each from
    // touching the other's figure.
    drop(-2, 9);
    drop(2, 0);
    s.Frames(90);
    EXPECT_FALSE(hitByDie.ActiveSelf());
    EXPECT_TRUE(hitByOther.ActiveSelf());
}

}  // namespace
