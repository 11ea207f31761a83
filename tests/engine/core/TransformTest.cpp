/*
 * Checks transforms alone and in hierarchies: axis directions, Euler angles, world values under
 * parents, sibling order and lookup by path. The tests build small trees in the fixture's scene,
 * write local or world values and compare what is read back with results worked out by hand. World
 * values depend on every ancestor, so much of the work is to change something above an object and
 * read that object again. Most comparisons allow a small tolerance, because rotations and scales
 * round in float.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
    struct Case {
        float yaw;
        Vec3 forward;
    };
    // Forward is (sin yaw, 0, cos yaw): 30 degrees gives (0.5, 0, 0.866), and -45 gives (-0.707,
    // 0, 0.707).
    for (const Case& c : {Case{0, {0, 0, 1}}, Case{30, {0.5f, 0, 0.8660254f}}, Case{90, {1, 0, 0}},
                          Case{180, {0, 0, -1}}, Case{270, {-1, 0, 0}}, Case{-45, {-0.7071068f, 0, 0.7071068f}}}) {
        eng::Transform& t = scene.CreateObject("o").GetTransform();
        t.SetEulerAngles({0, c.yaw, 0});
        ExpectVec(t.Forward(), c.forward);
    }
    eng::Transform& t = scene.CreateObject("p").GetTransform();
    t.SetEulerAngles({90, 0, 0});
    ExpectVec(t.Forward(), {0, -1, 0});  // a positive pitch looks down
    t.SetEulerAngles({0, 0, 90});
    ExpectVec(t.Right(), {0, 1, 0});  // a positive roll lifts the right side
}

TEST_F(TransformTest, EulerReadBackIsInRangeAndReproducesTheRotation) {
    // At a pitch of 90 or 270, yaw and roll turn about the same line, so different angles can
    // describe one rotation. The loop therefore compares rotations rather than angles.
    const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {89, 45, 0}, {0, 359.5f, 0}, {270, 0, 0},
                          {45, 190, 300}, {90, 30, 0}, {0, 0, 0}};
    for (Vec3 e : cases) {
        const eng::Quat q = eng::QuatFromEuler(e);
        const Vec3 back = eng::EulerFromQuat(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        const eng::Quat again = eng::QuatFromEuler(back);
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // Away from a vertical pitch the angles themselves come back, moved into 0 to 360: -10 reads
    // as 350.
    ExpectVec(eng::EulerFromQuat(eng::QuatFromEuler({-10, -20, -30})), {350, 340, 330}, 1e-3f);
}

TEST_F(TransformTest, EulerOrderIsZThenXThenY) {
    // Roll 90 then yaw 90: the right axis goes up (roll) and stays up (yaw about up).
    eng::Transform& t = scene.CreateObject("o").GetTransform();
    t.SetEulerAngles({0, 90, 90});
    // With yaw first, the right axis would go to (0, 0, -1) and the roll about z would leave it
    // there.
    ExpectVec(t.Right(), {0, 1, 0});
    ExpectVec(t.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, WorldValuesFollowParentAndWritesAreSeenAtOnce) {
    eng::GameObject& parent = scene.CreateObject("parent");
    eng::GameObject& child = scene.CreateObject("child", &parent);
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by
    // the parent's 10 to x = 12.
    ExpectVec(child.GetTransform().Position(), {12, 0, 0});
    child.GetTransform().SetPosition({10, 5, 0});
    // The way back: (10, 5, 0) less the parent's position is (0, 5, 0), the yaw leaves a vertical
    // offset alone, and dividing by the scale of 2 gives 2.5.
    ExpectVec(child.GetTransform().LocalPosition(), {0, 2.5f, 0});

    const uint64_t v = child.GetTransform().Version();
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_NE(child.GetTransform().Version(), v) << "a parent's move changes the child's version";

    // Reparenting keeps the world pose.
    child.GetTransform().SetParent(nullptr);
    // The parent now stands at the origin, still turned and scaled, so the local (0, 2.5, 0) had
    // become a world height of 5. Dropping the parent must keep that 5.
    ExpectVec(child.GetTransform().Position(), {0, 5, 0});
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
}

// World values are kept between reads; each step below reads them, changes something above, and
// reads again.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    eng::Transform& grand = scene.CreateObject("grand").GetTransform();
    eng::Transform& parent = scene.CreateObject("parent", &grand.GetGameObject()).GetTransform();
    eng::Transform& child = scene.CreateObject("child", &parent.GetGameObject()).GetTransform();
    eng::Transform& other = scene.CreateObject("other").GetTransform();
    eng::Transform& leaf = scene.CreateObject("leaf", &child.GetGameObject()).GetTransform();
    grand.SetLocalPosition({10, 0, 0});
    grand.SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
    grand.SetLocalScale({2, 2, 2});
    parent.SetLocalPosition({0, 0, 1});
    child.SetLocalPosition({0, 1, 0});
    leaf.SetLocalPosition({1, 0, 0});
    other.SetLocalPosition({0, 0, 5});

    struct Step {
        const char* what;
        // The changes are lambdas without captures, so they convert to a plain function pointer
        // and get the transforms as arguments.
        void (*change)(eng::Transform& grand, eng::Transform& parent, eng::Transform& child, eng::Transform& other);
        Vec3 child;    // world position
        Vec3 forward;  // world forward
        float scale;   // world scale, the same on every axis
        // False where nothing on the child's current chain changes. It stays true for the move
        // back under the old parent: the world pose is the same there, but the version still has
        // to change.
        bool movesChild = true;
    };
    // The steps build on each other, so their order matters. As built, the parent's (0, 0, 1) is
    // doubled and turned to (2, 0, 0), and the child's height of 1 is doubled, which with the
    // grandparent's x of 10 gives (12, 2, 0). In the last step the parent goes from x = 50 to 40,
    // which takes the child from 0 to -10.
    const Step steps[] = {
        {"as built", [](auto&, auto&, auto&, auto&) {}, {12, 2, 0}, {1, 0, 0}, 2, false},
        {"grandparent moved", [](auto& g, auto&, auto&, auto&) { g.SetLocalPosition({0, 0, 0}); }, {2, 2, 0}, {1, 0, 0}, 2},
        {"grandparent shrunk", [](auto& g, auto&, auto&, auto&) { g.SetLocalScale({1, 1, 1}); }, {1, 1, 0}, {1, 0, 0}, 1},
        {"grandparent turned back", [](auto& g, auto&, auto&, auto&) { g.SetLocalEulerAngles({0, 0, 0}); },
         {0, 1, 1}, {0, 0, 1}, 1},
        {"parent moved by world position", [](auto&, auto& p, auto&, auto&) { p.SetPosition({0, 0, 3}); },
         {0, 1, 3}, {0, 0, 1}, 1},
        {"child moved under the other", [](auto&, auto&, auto& c, auto& o) { c.SetParent(&o, false); }, {0, 1, 5},
         {0, 0, 1}, 1},
        {"old parent moved", [](auto&, auto& p, auto&, auto&) { p.SetLocalPosition({50, 0, 0}); }, {0, 1, 5},
         {0, 0, 1}, 1, false},
        {"new parent moved and turned",
         [](auto&, auto&, auto&, auto& o) {
             o.SetLocalPosition({0, 0, 6});
             o.SetLocalEulerAngles({0, 90, 0});
         },
         {0, 1, 6}, {1, 0, 0}, 1},
        {"child moved back, keeping its world pose", [](auto&, auto& p, auto& c, auto&) { c.SetParent(&p); },
         {0, 1, 6}, {1, 0, 0}, 1},
        {"old parent moved again", [](auto&, auto& p, auto&, auto&) { p.SetLocalPosition({40, 0, 0}); },
         {-10, 1, 6}, {1, 0, 0}, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Read before the change, so the comparison below covers this step alone. The first step
        // changes nothing and so shows that reading world values leaves the version as it was.
        const uint64_t version = child.Version();
        step.change(grand, parent, child, other);
        ExpectVec(child.Position(), step.child);
        ExpectVec(child.Forward(), step.forward);
        ExpectVec(child.LossyScale(), Vec3(step.scale));
        // The leaf, one below, goes along: its offset of +x is the child's right, (cos, 0, -sin) of
        // its yaw, scaled.
        const Vec3 right(step.forward.z, 0, -step.forward.x);
        // As built, the forward (1, 0, 0) gives a right of (0, 0, -1), so the leaf stands at (12,
        // 2, -2).
        ExpectVec(leaf.Position(), step.child + right * step.scale);
        ExpectVec(child.TransformPoint({0, 0, 0}), step.child);
        // Seen from the leaf, the child's origin is one local unit back along x at any scale,
        // since the inverse divides the scale out again.
        ExpectVec(leaf.InverseTransformPoint(step.child), {-1, 0, 0});
        EXPECT_EQ(child.Version() != version, step.movesChild) << "the version tells whether the child moved";
    }
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    eng::GameObject& root = scene.CreateObject("Canvas");
    scene.CreateObject("a", &root);
    scene.CreateObject("b", &root);
    eng::GameObject& c = scene.CreateObject("c", &root);
    scene.CreateObject("deep", &c);
    // The children go from a, b, c to c, a, b.
    c.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0).GetGameObject().Name(), "c");
    EXPECT_EQ(c.GetTransform().GetSiblingIndex(), 0);
    // Index 1 is now a. An index past the end puts it last, which leaves c, b, a.
    root.GetTransform().GetChild(1).SetSiblingIndex(99);
    EXPECT_EQ(root.GetTransform().GetChild(2).GetGameObject().Name(), "a");
    EXPECT_NE(scene.Find("Canvas/c/deep"), nullptr);
    EXPECT_EQ(scene.Find("Canvas/x"), nullptr);
    // Finds an object by its bare name two levels down, where Find was given the whole path from
    // the root.
    EXPECT_EQ(root.FindDescendant("deep"), scene.Find("Canvas/c/deep"));
}

TEST_F(TransformTest, KeepingTheWorldPoseUnderAMirroredParent) {
    eng::GameObject& mirror = scene.CreateObject("mirror");
    mirror.GetTransform().SetLocalScale({-2, 4, 0.5f});
    eng::GameObject& o = scene.CreateObject("o");
    o.GetTransform().SetLocalScale({1, 2, -3});
    o.GetTransform().SetPosition({3, 4, 1});
    // Keeping the world pose divides by the parent's scale on each axis, signs included. Scale: 1
    // / -2 = -0.5, 2 / 4 = 0.5, -3 / 0.5 = -6. Position: 3 / -2 = -1.5, 4 / 4 = 1, 1 / 0.5 = 2. A
    // scale recovered from lengths alone would lose the minus signs.
    o.GetTransform().SetParent(&mirror.GetTransform());
    ExpectVec(o.GetTransform().LocalScale(), {-0.5f, 0.5f, -6});
    ExpectVec(o.GetTransform().LossyScale(), {1, 2, -3});
    ExpectVec(o.GetTransform().LocalPosition(), {-1.5f, 1, 2});
    ExpectVec(o.GetTransform().Position(), {3, 4, 1});
}

}  // namespace
