/*
 * Checks how a cell count becomes the size and place of four walls around their parent's origin.
 * The fixture builds the parent with its component and four child walls, whose starting lengths
 * and positions the layout must overwrite. Each test then calls SetSceneBound and reads the local
 * transforms back.
 */
#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "game/scene/SceneBound.h"
#include "tests/support/Fixture.h"

namespace {

class SceneBoundTest : public dl::test::Fixture {
protected:
    // Thickness is the local z scale and length the local x scale, so a yaw of 90 makes the side
    // walls run along the parent's z. Height and thickness must survive the layout.
    eng::GameObject& Wall(const char* name, float thickness, float yaw) {
        eng::GameObject& w = scene.CreateObject(name, root);
        w.GetTransform().SetLocalScale({3, 1.5f, thickness});
        w.GetTransform().SetLocalPosition({7, 0, 7});  // wherever the scene had it
        w.GetTransform().SetLocalEulerAngles({0, yaw, 0});
        return w;
    }
    void SetUp() override {
        Fixture::SetUp();
        root = &scene.CreateObject("Bound");
        bound = &root->AddComponent<SceneBound>();
        bound->BoundUp = &Wall("Up", 0.2f, 0);
        bound->BoundDown = &Wall("Down", 0.2f, 0);
        bound->BoundLeft = &Wall("Left", 0.3f, 90);
        bound->BoundRight = &Wall("Right", 0.3f, 90);
    }
    static void ExpectVec(eng::Vec3 got, eng::Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
    eng::Scene scene;
    eng::GameObject* root = nullptr;
    SceneBound* bound = nullptr;
};

TEST_F(SceneBoundTest, WallsFrameTheCellsAndKeepTheirThickness) {
    for (int pass = 0; pass < 2; ++pass) {  // laying out twice gives the same walls
        bound->SetSceneBound(6, 8);
        EXPECT_EQ(bound->XItems, 6);
        EXPECT_EQ(bound->YItems, 8);
        // A = 5.5, B = 7.5.
        ExpectVec(bound->BoundUp->GetTransform().LocalScale(), {5.9f, 1.5f, 0.2f});
        ExpectVec(bound->BoundDown->GetTransform().LocalScale(), {5.9f, 1.5f, 0.2f});
        // Half of B plus half the wall's thickness, 3.75 + 0.1, puts the inner face on the edge.
        ExpectVec(bound->BoundUp->GetTransform().LocalPosition(), {0, 0, 3.85f});
        ExpectVec(bound->BoundDown->GetTransform().LocalPosition(), {0, 0, -3.85f});
        // The span plus the wall's own thickness at both ends: 7.5 + 2 × 0.3 = 8.1.
        ExpectVec(bound->BoundLeft->GetTransform().LocalScale(), {8.1f, 1.5f, 0.3f});
        ExpectVec(bound->BoundRight->GetTransform().LocalScale(), {8.1f, 1.5f, 0.3f});
        ExpectVec(bound->BoundRight->GetTransform().LocalPosition(), {-2.9f, 0, 0});
        ExpectVec(bound->BoundLeft->GetTransform().LocalPosition(), {2.9f, 0, 0});
    }
}

TEST_F(SceneBoundTest, MissingWallIsReportedAndTheOthersArePlaced) {
    bound->BoundLeft = nullptr;
    bound->SetSceneBound(1, 1);
    EXPECT_TRUE(eng::DevLog::Contains("Bound: SceneBound.BoundLeft is not set", eng::LogLevel::Error));
    // A = B = 0.5.
    ExpectVec(bound->BoundUp->GetTransform().LocalPosition(), {0, 0, 0.35f});
    // Mirrors the missing left wall's side: -(0.25 + 0.15).
    ExpectVec(bound->BoundRight->GetTransform().LocalPosition(), {-0.4f, 0, 0});
}

}  // namespace
