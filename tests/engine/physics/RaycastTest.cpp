// Ray casts: first hit, layer masks, distance limits, triggers, and poses written by code.

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace dl::test {
namespace {

using eng::Vec3;

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, ReturnsTheFirstObjectAlongTheRay) {
    eng::GameObject& near = Box("Near", {0, 0, 5}, {1, 1, 1});
    Box("Far", {0, 0, 10}, {1, 1, 1});
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 2});  // any length: normalised
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near.GetComponent<eng::BoxCollider>());
    // The near box spans z 4.5 to 5.5. The distance is in world units, not in multiples of the
    // direction passed in, which would give 2.25 here.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

// Three targets line up on one ray: the trigger zone around z = 2, the wall on layer 4 with its
// face at 4.5, and the back box on layer 0 with its face at 9.5. The name that comes back shows
// which nearer ones were filtered out.
TEST_F(RaycastTest, MaskDistanceAndTriggerChoicesFilterHits) {
    Box("Wall", {0, 0, 5}, {1, 1, 1}, 4);
    eng::GameObject& back = Box("Back", {0, 0, 10}, {1, 1, 1}, 0);
    eng::GameObject& zone = scene.CreateObject("Zone");
    zone.GetTransform().SetPosition({0, 0, 2});
    zone.AddComponent<eng::BoxCollider>(Vec3(1), Vec3(0), true);

    struct Case {
        const char* name;
        float maxDistance;
        uint32_t mask;
        bool hitTriggers;
        const char* expected;  // object name, or null for no hit
    };
    // In "too short" the back box is the only candidate left, and its face at 9.5 lies beyond the
    // limit of 4. "only layer 4" lets triggers in, yet the zone is passed over because its layer
    // is not in the mask.
    const Case cases[] = {
        {"everything", 100, eng::kAllLayers, true, "Zone"},
        {"triggers skipped", 100, eng::kAllLayers, false, "Wall"},
        {"layer 4 masked out", 100, ~eng::LayerBit(4), false, "Back"},
        {"too short", 4, ~eng::LayerBit(4), false, nullptr},
        {"only layer 4", 100, eng::LayerBit(4), true, "Wall"},
        {"no layers", 100, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = World().Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.hitTriggers);
        // A case that expects a miss has to end here, before the hit is dereferenced below.
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->GetGameObject().Name(), c.expected);
    }
    (void)back;
}

TEST_F(RaycastTest, SeesTransformsWrittenByCodeAtOnce) {
    eng::GameObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
    eng::GameObject& die = Die("Die", {20, 0, 0}, {.isKinematic = true});
    // Gives the world a step with the starting poses, so the casts below have to pick up later
    // writes without another one.
    Step(1);
    box.GetTransform().SetPosition({0, 0, 20});  // static geometry moved by code, no step between
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);

    die.GetTransform().SetPosition({0, 0, 3});  // a kinematic body moved by code
    hit = World().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, die.GetComponent<eng::Rigidbody>());
    // The die's half edge is 0.25, so its near face is at 3 - 0.25 = 2.75, in front of the box at
    // 20.
    EXPECT_NEAR(hit->distance, 2.75f, 1e-3f);

    // Both lie on the ray, so a miss needs both switched off, again with no step in between.
    box.SetActive(false);
    die.SetActive(false);
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, FollowsRotationScaleAndCentreOfColliders) {
    eng::GameObject& o = scene.CreateObject("Turned");
    o.GetTransform().SetPosition({0, 0, 10});
    o.GetTransform().SetEulerAngles({0, 90, 0});  // local +x now points along world -z
    o.GetTransform().SetLocalScale({2, 1, 1});
    o.AddComponent<eng::BoxCollider>(Vec3(1, 1, 1), Vec3(1, 0, 0));  // centre 1 along local x
    // The box spans local x in [0.5, 1.5] -> scaled [1, 3] -> world z in [7, 9].
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // Each part of the pose matters to the 7: without the scale the distance would be 8.5, without
    // the centre offset 9, and without the rotation the box would sit beside the ray and be
    // missed.
    EXPECT_NEAR(hit->distance, 7, 1e-3f);
}

TEST_F(RaycastTest, PlanesAndOtherShapesAreHit) {
    scene.CreateObject("Floor").AddComponent<eng::PlaneCollider>();
    eng::GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({3, 2, 0});
    ball.AddComponent<eng::SphereCollider>(0.5f);
    eng::GameObject& pill = scene.CreateObject("Pill");
    pill.GetTransform().SetPosition({-3, 0, 0});
    pill.AddComponent<eng::CapsuleCollider>(0.5f, 4.0f);  // stands 2 up from its centre

    // The three rays drop from y = 5. The floor is at 0, the ball's top at 2 + 0.5 = 2.5, and the
    // pill's top at 2, since its height of 4 includes the round caps.
    EXPECT_NEAR(World().Raycast({0, 5, 0}, {0, -1, 0})->distance, 5, 1e-3f);
    EXPECT_NEAR(World().Raycast({3, 5, 0}, {0, -1, 0})->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(World().Raycast({-3, 5, 0}, {0, -1, 0})->distance, 3, 1e-3f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    // Stands on the +z axis so that the last two casts miss because of their limits of 0 and -3,
    // not for want of a target.
    Box("Box", {0, 0, 5}, {1, 1, 1});
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, 0));
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, -3));
}

TEST_F(RaycastTest, CharacterControllersAreNotHit) {
    // The controller spans y 0 to 2 and the ray runs at y = 1 straight through it, so the miss
    // comes from casts leaving controllers out and not from the aim.
    Unit("Unit", {0, 0, 5}, 0.5f, 2.0f);
    EXPECT_FALSE(World().Raycast({0, 1, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace dl::test
