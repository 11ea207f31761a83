// Camera conversions: world ↔ viewport ↔ screen round trips for both projections, the screen
// origin at the bottom-left, and rays through screen points.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ui/CameraScreenView.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

class CameraTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
    eng::Camera& MakeCamera(eng::Projection projection) {
        auto& obj = scene.CreateObject("Camera");
        obj.GetTransform().SetPosition({0.5f, 6, -7});
        obj.GetTransform().SetEulerAngles({35, 10, 0});
        auto& cam = obj.AddComponent<eng::Camera>();
        cam.SetProjection(projection);
        cam.SetFieldOfView(50);
        cam.SetOrthographicSize(6);
        cam.SetClipPlanes(0.3f, 200);
        scene.System<eng::RenderWorld>().SetScreenSize({540, 960});
        return cam;
    }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldScreenAndViewportRoundTripInBothProjections) {
    for (auto projection : {eng::Projection::Perspective, eng::Projection::Orthographic}) {
        SCOPED_TRACE(projection == eng::Projection::Perspective ? "perspective" : "orthographic");
        auto& cam = MakeCamera(projection);
        for (Vec3 world : {Vec3(0, 0, 0), Vec3(2, 0.5f, 8), Vec3(-3, 1, 15), Vec3(1, -0.2f, 3)}) {
            Vec3 screen = cam.WorldToScreenPoint(world);
            ExpectNear(cam.ScreenToWorldPoint(screen), world);
            Vec3 viewport = cam.WorldToViewportPoint(world);
            ExpectNear(cam.ViewportToWorldPoint(viewport), world);
            ExpectNear(cam.ViewportToScreenPoint(viewport), screen);
        }
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndDepthIsDistanceAlongForward) {
    auto& cam = MakeCamera(eng::Projection::Perspective);
    auto& t = cam.GetTransform();
    // A point straight ahead lands in the middle of the screen at its distance.
    Vec3 ahead = t.Position() + t.Forward() * 10.0f;
    ExpectNear(cam.WorldToScreenPoint(ahead), {270, 480, 10});
    // Up in the camera's frame is up on screen (larger y), right is right (larger x).
    EXPECT_GT(cam.WorldToScreenPoint(ahead + t.Up()).y, 480);
    EXPECT_GT(cam.WorldToScreenPoint(ahead + t.Right()).x, 270);
    // The bottom-left pixel corner is viewport (0, 0).
    ExpectNear(cam.ScreenToViewportPoint({0, 0, 4}), {0, 0, 4});
    ExpectNear(cam.ScreenToViewportPoint({540, 960, 4}), {1, 1, 4});
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughTheWorldPointSeenThere) {
    for (auto projection : {eng::Projection::Perspective, eng::Projection::Orthographic}) {
        auto& cam = MakeCamera(projection);
        Vec3 world(1.5f, 0, 9);
        Vec3 screen = cam.WorldToScreenPoint(world);
        eng::Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-4f);
        // The closest point of the ray to `world` is `world` itself.
        float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenAndAFixedPixelSize) {
    auto& cam = MakeCamera(eng::Projection::Perspective);
    EXPECT_NEAR(cam.Aspect(), 540.0f / 960.0f, 1e-6f);
    scene.System<eng::RenderWorld>().SetScreenSize({1080, 1080});
    EXPECT_NEAR(cam.Aspect(), 1.0f, 1e-6f);
    cam.SetPixelSize({200, 100});
    EXPECT_NEAR(cam.Aspect(), 2.0f, 1e-6f);
    EXPECT_EQ(cam.PixelWidth(), 200);
}

TEST_F(CameraTest, TheUisScreenViewOfACameraAgreesWithTheCamera) {
    auto& cam = MakeCamera(eng::Projection::Perspective);
    cam.SetViewportRect({0.1f, 0.2f, 0.5f, 0.6f});
    const eng::ScreenView view = eng::MakeScreenView(cam);
    for (Vec3 world : {Vec3(0, 0, 3), Vec3(2, 1, 9)}) {
        Vec3 a = cam.WorldToScreenPoint(world), b = view.WorldToScreenPoint(world);
        EXPECT_NEAR(a.x, b.x, 1e-2f);
        EXPECT_NEAR(a.y, b.y, 1e-2f);
    }
}

TEST_F(CameraTest, ClipSpaceKeepsTheWorldLeftHanded) {
    // +x in the world is +x in clip space for a camera looking along +z: nothing is mirrored.
    auto& obj = scene.CreateObject("Plain");
    auto& cam = obj.AddComponent<eng::Camera>();
    eng::Vec4 right = cam.ViewProjectionMatrix() * eng::Vec4(1, 0, 5, 1);
    eng::Vec4 up = cam.ViewProjectionMatrix() * eng::Vec4(0, 1, 5, 1);
    EXPECT_GT(right.x / right.w, 0);
    EXPECT_GT(up.y / up.w, 0);
    // Nearer points get smaller depth.
    eng::Vec4 nearP = cam.ViewProjectionMatrix() * eng::Vec4(0, 0, 1, 1);
    eng::Vec4 farP = cam.ViewProjectionMatrix() * eng::Vec4(0, 0, 50, 1);
    EXPECT_LT(nearP.z / nearP.w, farP.z / farP.w);
}

}  // namespace
