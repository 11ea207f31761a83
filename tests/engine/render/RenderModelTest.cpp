// The render models without any GPU: materials shared and instanced, the registry following
// enable/active changes, meshes built in code, the rig's skinning.

#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

// Checks the data a renderer would consume, reading it straight from the objects: material values,
// the render world's lists, mesh arrays, bone matrices and dot positions. Tests attach components
// to the fixture's scene, and enabling or activating them shows in the lists at once, while a
// destroyed object is given a tick to go. Poses go from a clip through Rig::Evaluate to a Pose,
// and through Skin to matrices that move rest-pose points. SkinnedMeshRenderer gets its matrices
// in UpdatePose, which the tests call themselves.
class RenderModelTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

TEST_F(RenderModelTest, SharedMaterialChangesEveryUserAndGetMaterialMakesAPrivateCopy) {
    auto shared = eng::Material::Make("Red", eng::Color::Hex(0xff0000));
    auto& a = scene.CreateObject("A").AddComponent<eng::MeshRenderer>(nullptr, shared);
    auto& b = scene.CreateObject("B").AddComponent<eng::MeshRenderer>(nullptr, shared);
    shared->SetFloat("_Fill", 0.5f);
    EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat("_Fill"), 0.5f);

    // The first call makes the copy and later ones return it, so 0.25 is kept here while the
    // shared material stays at 0.5.
    a.GetMaterial().SetFloat("_Fill", 0.25f);
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_NE(a.SharedMaterial(), shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fill"), 0.5f);
    EXPECT_FLOAT_EQ(a.GetMaterial().GetFloat("_Fill"), 0.25f);
    EXPECT_EQ(a.GetMaterial().GetColor(), shared->GetColor());
    // The second argument is what comes back for a value that was never set.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Missing", 7), 7);
    // Assigning a shared material again drops the private copy.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasOwnMaterial());
}

TEST_F(RenderModelTest, RegistryTracksEnabledAndActiveRenderers) {
    auto& world = scene.System<eng::RenderWorld>();
    auto& parent = scene.CreateObject("Parent");
    auto& r1 = scene.CreateObject("R1", &parent).AddComponent<eng::MeshRenderer>();
    auto& r2 = scene.CreateObject("R2").AddComponent<eng::MeshRenderer>();
    scene.CreateObject("Line").AddComponent<eng::LineRenderer>();
    scene.CreateObject("Cam").AddComponent<eng::Camera>();
    EXPECT_EQ(world.MeshRenderers().size(), 2u);
    EXPECT_EQ(world.Lines().size(), 1u);
    EXPECT_EQ(world.Cameras().size(), 1u);

    parent.SetActive(false);
    ASSERT_EQ(world.MeshRenderers().size(), 1u);
    EXPECT_EQ(world.MeshRenderers()[0], &r2);
    r2.SetEnabled(false);
    // Empty for two different reasons: one renderer is disabled itself, the other sits under an
    // inactive parent.
    EXPECT_TRUE(world.MeshRenderers().empty());
    parent.SetActive(true);
    r2.SetEnabled(true);
    EXPECT_EQ(world.MeshRenderers().size(), 2u);

    scene.Destroy(r1.GetGameObject());
    scene.Tick(0.016f);
    ASSERT_EQ(world.MeshRenderers().size(), 1u);
    EXPECT_EQ(world.MeshRenderers()[0], &r2);
}

TEST_F(RenderModelTest, MainCameraPrefersTheTagThenTheLowestDepth) {
    auto& world = scene.System<eng::RenderWorld>();
    EXPECT_EQ(world.MainCamera(), nullptr);
    auto& ui = scene.CreateObject("UICamera").AddComponent<eng::Camera>();
    ui.SetDepth(5);
    auto& back = scene.CreateObject("Back").AddComponent<eng::Camera>();
    back.SetDepth(-1);
    EXPECT_EQ(world.MainCamera(), &back);
    auto& mainObj = scene.CreateObject("Main");
    mainObj.SetTag("MainCamera");
    auto& main = mainObj.AddComponent<eng::Camera>();
    main.SetDepth(3);
    // The tag wins although depth 3 is above the -1 of the other camera.
    EXPECT_EQ(world.MainCamera(), &main);
}

TEST_F(RenderModelTest, BuiltSolidsAreWellFormedAndFaceOutwards) {
    eng::MeshBuilder b("Solids");
    b.Box({0, 0, 0}, {1, 2, 3});
    b.BevelBox({5, 0, 0}, {1, 1, 1}, 0.1f);
    b.Sphere({10, 0, 0}, 0.5f);
    b.Cylinder({15, 0, 0}, 0.5f, 1);
    b.Cone({20, 0, 0}, 0.5f, 1);
    b.Capsule({25, 0, 0}, {25, 1, 0}, 0.3f);
    auto mesh = b.Build();
    EXPECT_EQ(mesh->Problem(), "");
    EXPECT_GT(mesh->TriangleCount(), 100);
    // One point inside each solid, in building order. Cylinder and cone stand on their given
    // point, so theirs lie above it.
    const Vec3 centres[] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0.5f, 0}, {20, 0.25f, 0}, {25, 0.5f, 0}};
    // Every triangle's winding normal (clockwise from outside) points away from its solid's centre.
    for (int t = 0; t < mesh->TriangleCount(); ++t) {
        Vec3 p0 = mesh->positions[mesh->indices[t * 3]];
        Vec3 p1 = mesh->positions[mesh->indices[t * 3 + 1]];
        Vec3 p2 = mesh->positions[mesh->indices[t * 3 + 2]];
        Vec3 mid = (p0 + p1 + p2) / 3.0f;
        // Solids stand 5 apart, so x gives the index: a triangle at 9.6 has (9.6 + 2.5) / 5 =
        // 2.42, solid 2, the sphere. Without the 2.5, the left half of each later solid would
        // count to its neighbour.
        int solid = static_cast<int>((mid.x + 2.5f) / 5.0f);
        Vec3 n = glm::cross(p1 - p0, p2 - p0);
        // This check suits convex solids, where every face looks away from an inner point.
        ASSERT_GT(glm::dot(n, mid - centres[solid]), 0) << "triangle " << t << " of solid " << solid << " at " << mid.x << "," << mid.y << "," << mid.z;
    }
    EXPECT_NEAR(mesh->GetBounds().min.z, -1.5f, 1e-5f);
    // The slack allows for a flat side facing +x, which would reach only 0.3 * cos(18 degrees) =
    // 0.285.
    EXPECT_NEAR(mesh->GetBounds().max.x, 25.3f, 0.02f);  // a 10-sided capsule of radius 0.3
}

TEST_F(RenderModelTest, MeshProblemsNameTheMesh) {
    eng::Mesh m("Broken");
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three positions allow indices 0 to 2.
    m.indices = {0, 1, 3};
    EXPECT_NE(m.Problem().find("Broken: index 3"), std::string::npos);
    m.indices = {0, 1};
    EXPECT_NE(m.Problem().find("multiple of 3"), std::string::npos);
}

// A two-bone arm: the lower bone bends about z at its joint.
eng::RigPtr MakeArm() {
    // Each bone gives its name, its parent's index, -1 for a root, and its joint: the lower bone
    // hangs on bone 0, one unit up.
    auto rig = std::make_shared<eng::Rig>("Arm", std::vector<eng::RigBone>{{"upper", -1, {0, 0, 0}}, {"lower", 0, {0, 1, 0}}});
    // Time scales the angle, so t = 0.25 bends 22.5 degrees and t = 1 the full 90.
    rig->AddClip("bend", [](float t, eng::Pose& pose) { pose.rotation[1] = eng::AngleAxis(90 * t, {0, 0, 1}); });
    return rig;
}

TEST_F(RenderModelTest, RigSkinsChildrenAboutTheirJoints) {
    auto rig = MakeArm();
    eng::Pose pose;
    rig->Evaluate("bend", 1.0f, pose);
    std::array<eng::Mat4, eng::kMaxBones> m;
    rig->Skin(pose, m);
    // A point at the tip of the lower bone (0, 2, 0) swings about the joint (0, 1, 0).
    eng::Vec4 tip = m[1] * eng::Vec4(0, 2, 0, 1);
    // Relative to the joint the tip is (0, 1); 90 degrees about z makes it (-1, 0), and adding the
    // joint back gives (-1, 1).
    EXPECT_NEAR(tip.x, -1, 1e-5f);
    EXPECT_NEAR(tip.y, 1, 1e-5f);
    // The upper bone stays.
    eng::Vec4 elbow = m[0] * eng::Vec4(0, 1, 0, 1);
    EXPECT_NEAR(elbow.y, 1, 1e-5f);
    // An unknown state is the rest pose.
    rig->Evaluate("nothing", 0.5f, pose);
    rig->Skin(pose, m);
    EXPECT_NEAR((m[1] * eng::Vec4(0, 2, 0, 1)).x, 0, 1e-6f);
}

TEST_F(RenderModelTest, RigRejectsBadBonesWithADevLogError) {
    eng::Rig rig("Bad", {{"root", -1, {}}, {"orphan", 5, {}}});
    // Parent 5 does not exist, so the orphan is dropped and only the root is kept.
    EXPECT_EQ(rig.BoneCount(), 1);
    EXPECT_TRUE(eng::DevLog::Contains("rig Bad: bone orphan", eng::LogLevel::Error));
}

TEST_F(RenderModelTest, SkinnedRendererFollowsItsAnimatorsStateAndBlends) {
    auto controller = eng::AnimatorController::Make({.name = "Arm",
                                                      .parameters = {{.name = "Bend", .trigger = true}},
                                                      .states = {{.name = "idle"}, {.name = "bend", .length = 1, .loop = false}},
                                                      .transitions = {{.to = "bend", .trigger = "Bend"}}});
    auto& root = scene.CreateObject("Unit");
    auto& animator = root.AddComponent<eng::Animator>(controller);
    auto& body = scene.CreateObject("Body", &root).AddComponent<eng::SkinnedMeshRenderer>(nullptr, MakeArm(), nullptr);
    EXPECT_EQ(body.GetAnimator(), &animator);
    body.SetBlendTime(0.1f);
    body.UpdatePose(0.016f);
    EXPECT_EQ(body.PoseState(), "idle");
    animator.SetTrigger("Bend");
    // 200 ticks are 2 s, past the end of a 1 s clip that does not loop.
    for (int i = 0; i < 200; ++i) scene.Tick(0.01f);  // the clip holds at its end
    // 0.2 s in all, twice the blend time, so nothing of idle is left in the pose.
    for (int i = 0; i < 20; ++i) body.UpdatePose(0.01f);
    EXPECT_EQ(body.PoseState(), "bend");
    eng::Vec4 tip = body.BoneMatrices()[1] * eng::Vec4(0, 2, 0, 1);
    EXPECT_NEAR(tip.x, -1, 1e-4f);
}

TEST_F(RenderModelTest, SkinnedRendererWithoutAnimatorPlaysItsFallbackClock) {
    auto& body = scene.CreateObject("Body").AddComponent<eng::SkinnedMeshRenderer>(nullptr, MakeArm(), nullptr);
    // The second argument is the clip's length in seconds: 0.5 s of 2 s is t = 0.25.
    body.SetFallbackState("bend", 2.0f);
    body.UpdatePose(0.5f);  // a quarter of the clip: 22.5 degrees
    eng::Vec4 tip = body.BoneMatrices()[1] * eng::Vec4(0, 2, 0, 1);
    EXPECT_NEAR(tip.x, -std::sin(22.5f * eng::kDeg2Rad), 1e-4f);
}

TEST_F(RenderModelTest, LineRendererReusesItsPointsAndMeasuresInWorldSpace) {
    auto& obj = scene.CreateObject("Path");
    obj.GetTransform().SetPosition({0, 0, 10});
    auto& line = obj.AddComponent<eng::LineRenderer>();
    std::vector<Vec3> pts = {{0, 0, 0}, {3, 4, 0}, {3, 4, 5}};
    line.SetPositions(pts);
    // A 3-4-5 triangle gives 5 for the first leg, and the second is 5 along z.
    EXPECT_FLOAT_EQ(line.Length(), 10);
    line.SetUseWorldSpace(false);
    // Points now count from the object, so z is 0 + 10.
    EXPECT_FLOAT_EQ(line.WorldPoint(1).z, 10);
    line.SetPositionCount(2);
    EXPECT_FLOAT_EQ(line.Length(), 5);
    line.SetPosition(7, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line.PositionCount(), 2);
}

// A dotted line from the origin straight along +z.
struct DottedLine {
    float end;
    float spacing;
    float offset;
};

TEST_F(RenderModelTest, DotsSitAtWholeStepsOfTheSpacingFromTheOffset) {
    auto& line = scene.CreateObject("Aim").AddComponent<eng::LineRenderer>();
    // Reused for every case; BuildDots replaces what the vector held.
    std::vector<eng::LineDot> dots;
    struct Case {
        DottedLine line;
        std::vector<float> z;  // where the dots are
    } cases[] = {
        {{3, 1, 0}, {0, 1, 2, 3}},
        {{3, 1, 0.25f}, {0.25f, 1.25f, 2.25f}},
        {{3, 1, -0.25f}, {0.75f, 1.75f, 2.75f}},  // a negative offset wraps into one spacing
        {{3, 1, 7.5f}, {0.5f, 1.5f, 2.5f}},
        {{2, 0.5f, 0}, {0, 0.5f, 1, 1.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "end " << c.line.end << " spacing " << c.line.spacing << " offset " << c.line.offset);
        const std::vector<Vec3> pts = {{0, 0, 0}, {0, 0, c.line.end}};
        line.SetPositions(pts);
        line.SetDotted(true, c.line.spacing);
        // The offset is taken modulo the spacing: 7.5 with spacing 1 starts at 0.5.
        line.SetDotOffset(c.line.offset);
        line.BuildDots(dots);
        ASSERT_EQ(dots.size(), c.z.size());
        for (size_t k = 0; k < dots.size(); ++k) {
            EXPECT_NEAR(dots[k].position.z, c.z[k], 1e-5f) << k;
            // This is the share of the whole length: 1.25 on a line of 3 is about 0.417.
            EXPECT_NEAR(dots[k].along, c.z[k] / c.line.end, 1e-5f) << k;
        }
    }
    // Round a corner the dots keep walking along the polyline.
    const std::vector<Vec3> bent = {{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 1.5f}};
    line.SetPositions(bent);
    line.SetDotted(true, 1);
    line.SetDotOffset(0);
    line.BuildDots(dots);
    // A total length of 3 gives dots at 0, 1, 2 and 3, the end included. Dot 2 uses 1.5 on the
    // first leg and 0.5 on the second.
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_EQ(dots[1].position, Vec3(1, 0, 0));
    EXPECT_EQ(dots[2].position, Vec3(1.5f, 0, 0.5f));
    EXPECT_NEAR(dots[2].along, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(dots[3].position, Vec3(1.5f, 0, 1.5f));
}

TEST_F(RenderModelTest, ALongDottedLineStopsAtTheDotCapWithoutDrifting) {
    auto& line = scene.CreateObject("Aim").AddComponent<eng::LineRenderer>();
    std::vector<eng::LineDot> dots;
    // A float position grown by 1 stops growing at 2^24; this line goes far beyond.
    const std::vector<Vec3> far = {{0, 0, 0}, {0, 0, 4e7f}};
    line.SetPositions(far);
    line.SetDotted(true, 1);
    line.BuildDots(dots);
    // Uncapped, this line would ask for some forty million dots.
    ASSERT_EQ(dots.size(), static_cast<size_t>(eng::LineRenderer::kMaxDots));
    EXPECT_EQ(dots.back().position.z, static_cast<float>(eng::LineRenderer::kMaxDots - 1));
    // Dot 999 of a 0.1 spacing is at 99.9, not wherever 999 float steps of 0.1 end up.
    const std::vector<Vec3> hundred = {{0, 0, 0}, {0, 0, 100}};
    line.SetPositions(hundred);
    line.SetDotted(true, 0.1f);
    line.BuildDots(dots);
    ASSERT_GE(dots.size(), 1000u);
    // Right only when a position is its index times the spacing, 999 * 0.1, so that rounding
    // errors do not add up.
    EXPECT_FLOAT_EQ(dots[999].position.z, 99.9f);
}

TEST_F(RenderModelTest, ALineOfNoFiniteLengthHasNoDots) {
    auto& line = scene.CreateObject("Aim").AddComponent<eng::LineRenderer>();
    line.SetDotted(true, 1);
    std::vector<eng::LineDot> dots;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The last end is finite, yet from -3e38 to 3e38 is 6e38, beyond the largest float of about
    // 3.4e38, so the length overflows to infinity.
    for (Vec3 end : {Vec3(0, 0, inf), Vec3(nan, 0, 1), Vec3(0, -inf, 0), Vec3(0, 0, 3e38f)}) {
        SCOPED_TRACE(testing::Message() << "end " << end.x << "," << end.y << "," << end.z);
        const std::vector<Vec3> pts = {{0, 0, -3e38f}, end};
        line.SetPositions(pts);
        line.BuildDots(dots);
        EXPECT_TRUE(dots.empty());
    }
    // An offset that is not a number counts from the start.
    const std::vector<Vec3> pts = {{0, 0, 0}, {0, 0, 2}};
    line.SetPositions(pts);
    line.SetDotOffset(nan);
    line.BuildDots(dots);
    // Counted from 0 with a spacing of 1: dots at 0, 1 and 2.
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].position, Vec3(0));
}

}  // namespace
