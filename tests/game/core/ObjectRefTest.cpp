/*
 * Checks that an ObjectRef reads null as soon as its object is destroyed, whether by a Destroy
 * call or by the end of the scene. The ref learns of this through a note, a component added to the
 * object and shared by the refs to it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "game/core/ObjectRef.h"
#include "tests/support/Fixture.h"

namespace {

class ObjectRefTest : public dl::test::Fixture {};

TEST_F(ObjectRefTest, ReadsNullFromTheDestroyCallOn) {
    eng::Scene scene;
    eng::GameObject& shelf = scene.CreateObject("Shelf");
    shelf.SetActive(false);  // never awoken: templates and switched-off pools live like this
    // The second pass puts the tile under the inactive shelf, so clearing the ref cannot depend on
    // the tile having been awoken.
    for (eng::GameObject* parent : {static_cast<eng::GameObject*>(nullptr), &shelf}) {
        eng::GameObject& tile = scene.CreateObject("Tile", parent);
        const ObjectRef ref = &tile;
        const ObjectRef again = tile;
        EXPECT_EQ(ref.Get(), &tile);
        EXPECT_EQ(tile.Components().size(), 1u) << "one note for every ref to it";
        scene.Destroy(tile);
        EXPECT_EQ(ref.Get(), nullptr);
        scene.Tick(0.016f);
        EXPECT_EQ(ref.Get(), nullptr);
        EXPECT_EQ(again.Get(), nullptr);
    }
    EXPECT_EQ(ObjectRef().Get(), nullptr);
    EXPECT_EQ(ObjectRef(nullptr).Get(), nullptr);
}

TEST_F(ObjectRefTest, OutlivesItsScene) {
    ObjectRef ref;
    {
        auto scene = std::make_unique<eng::Scene>();
        eng::GameObject& mask = scene->CreateObject("Mask");
        ref = &mask;
        scene->Destroy(mask);
        const ObjectRef late = &mask;  // made after the Destroy call: empty, no note added
        EXPECT_EQ(late.Get(), nullptr);
        // No tick has run since Destroy, so mask can still be read; its one note came from ref.
        EXPECT_EQ(mask.Components().size(), 1u);
    }
    EXPECT_EQ(ref.Get(), nullptr);
    {
        // No Destroy call here: tearing down the scene alone must empty the ref.
        eng::Scene scene;
        ref = &scene.CreateObject("Mask");
    }
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
