/*
 * Checks a ground laid from a grid of tiles. Enabling the component lays ten by ten, and
 * SetSceneBottom lays another size by placing the tiles it has, hiding the surplus and making new
 * ones only when it runs short. The remaining tests take away what it depends on, such as tiles,
 * the content object or the template, and expect the list to shrink and an error to be logged
 * instead of a stale pointer being used.
 */
#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "game/scene/SceneBottom.h"
#include "tests/support/Fixture.h"

namespace {

class SceneBottomTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.GetTemplates().Register("Tile", [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
            return s.CreateObject("Tile", parent);
        });
        eng::GameObject& prefabs = scene.CreateObject("Prefabs");
        prefabs.SetActive(false);
        // The tile to copy is itself made from the registered template, which a later test shows
        // to be required.
        tilePrefab = scene.Instantiate("Tile", &prefabs);
        ground = &scene.CreateObject("Ground");
        content = &scene.CreateObject("Content", ground);
    }
    SceneBottom& AddBottom(bool withClone = true) {
        // Fields are set before the component is enabled, as the scene's data is.
        ground->SetActive(false);
        SceneBottom& b = ground->AddComponent<SceneBottom>();
        b.BottomClone = withClone ? tilePrefab : nullptr;
        b.BottomContent = content;
        // Activating the object enables the component, which lays the first grid at once, so both
        // fields must be set by now.
        ground->SetActive(true);
        return b;
    }
    int ActiveTiles(const SceneBottom& b) {
        int n = 0;
        for (eng::GameObject* t : b.Bottoms) n += t->ActiveSelf();
        return n;
    }
    eng::Scene scene;
    eng::GameObject* tilePrefab = nullptr;
    eng::GameObject* ground = nullptr;
    eng::GameObject* content = nullptr;
};

TEST_F(SceneBottomTest, EnablingLaysTenByTenAndSmallerLayoutsReuseTiles) {
    SceneBottom& b = AddBottom();
    ASSERT_EQ(b.Bottoms.size(), 100u);
    EXPECT_EQ(ActiveTiles(b), 100);
    // The content is shifted by half the grid's extent to centre it: (10 - 1) / 2 = 4.5. A 3 by 2
    // grid gives -1 and 0.5, and a single tile needs no shift.
    EXPECT_EQ(content->GetTransform().LocalPosition(), eng::Vec3(-4.5f, 0, 4.5f));
    // k = i·h + j: tile 23 is cell (2, 3).
    EXPECT_EQ(b.Bottoms[23]->GetTransform().LocalPosition(), eng::Vec3(2, -3, 0));
    EXPECT_EQ(b.Bottoms[23]->Parent(), content);

    eng::GameObject* first = b.Bottoms[0];
    b.SetSceneBottom(3, 2);
    // The list keeps all 100 tiles; 94 of them are only switched off.
    ASSERT_EQ(b.Bottoms.size(), 100u);
    EXPECT_EQ(b.Bottoms[0], first);
    EXPECT_EQ(ActiveTiles(b), 6);
    // With h = 2, tile 3 is cell (1, 1) and lies at (1, -1, 0): the column runs along x and the
    // row down y.
    const eng::Vec3 want[6] = {{0, 0, 0}, {0, -1, 0}, {1, 0, 0}, {1, -1, 0}, {2, 0, 0}, {2, -1, 0}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(b.Bottoms[k]->ActiveSelf()) << k;
        EXPECT_EQ(b.Bottoms[k]->GetTransform().LocalPosition(), want[k]) << k;
    }
    EXPECT_EQ(content->GetTransform().LocalPosition(), eng::Vec3(-1, 0, 0.5f));

    b.SetSceneBottom(1, 1);
    EXPECT_EQ(content->GetTransform().LocalPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(ActiveTiles(b), 1);

    b.SetSceneBottom(11, 10);  // ten more tiles are made, the rest reused
    EXPECT_EQ(b.Bottoms.size(), 110u);
    EXPECT_EQ(ActiveTiles(b), 110);
}

TEST_F(SceneBottomTest, MissingTemplateIsReportedAndLaysNothing) {
    SceneBottom& b = AddBottom(false);
    EXPECT_TRUE(b.Bottoms.empty());
    EXPECT_TRUE(eng::DevLog::Contains("Ground: SceneBottom.BottomClone is not set", eng::LogLevel::Error));

    // Created directly and not from a template, so it cannot be copied by name and no tile is
    // made.
    eng::GameObject& stray = scene.CreateObject("NotATemplate");
    b.BottomClone = &stray;
    b.SetSceneBottom(2, 2);
    EXPECT_TRUE(b.Bottoms.empty());
    EXPECT_TRUE(eng::DevLog::Contains("\"NotATemplate\" is not a registered template", eng::LogLevel::Error));
}

TEST_F(SceneBottomTest, DestroyedTilesLeaveTheGround) {
    SceneBottom& b = AddBottom();
    eng::GameObject* second = b.Bottoms[1];
    // Destroy() only marks the tile; it is freed at the next Tick(), so for now the pointer in the
    // list still leads to an object.
    scene.Destroy(*b.Bottoms[0]);
    scene.Destroy(*b.Bottoms[50]);
    b.SetSceneBottom(3, 2);  // in the frame of the Destroy calls: those two are not laid again
    // The list closes up over the gap: the tile that was at index 1 is now at 0.
    EXPECT_EQ(b.Bottoms[0], second);
    EXPECT_EQ(ActiveTiles(b), 6);
    scene.Tick(0.016f);  // freed now; the sanitizer build sees any touch
    // 98 tiles are left, so two are made to reach 100.
    b.SetSceneBottom(10, 10);
    EXPECT_EQ(b.Bottoms.size(), 100u) << "two tiles made to replace them";
    EXPECT_EQ(ActiveTiles(b), 100);

    // The content object and every tile with it.
    scene.Destroy(*content);
    // The tiles are children of the content object and are freed with it, so the list must end up
    // empty.
    scene.Tick(0.016f);
    b.SetSceneBottom(2, 2);
    EXPECT_TRUE(b.Bottoms.empty());
    EXPECT_TRUE(eng::DevLog::Contains("Ground: SceneBottom.BottomContent is not set", eng::LogLevel::Error));

    // The tile template.
    content = &scene.CreateObject("Content", ground);
    // A new content object is set first, so that the missing template is the only thing left to
    // report.
    b.BottomContent = content;
    scene.Destroy(*tilePrefab);
    scene.Tick(0.016f);
    b.SetSceneBottom(2, 2);
    EXPECT_TRUE(b.Bottoms.empty());
    // A destroyed template reads as one that was never set and gives the same message.
    EXPECT_TRUE(eng::DevLog::Contains("Ground: SceneBottom.BottomClone is not set", eng::LogLevel::Error));
}

}  // namespace
