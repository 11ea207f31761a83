#pragma once
// A camera: it looks along its object's forward axis (+z) with its up axis up, and turns world
// points into screen points and back.
//
// Screen points are pixels of the camera's target (the window's drawable size unless SetPixelSize
// fixes one) with the origin at the BOTTOM-LEFT corner and y growing upwards -- the same convention
// as the UI canvas and the platform's pointer events. A screen or viewport point's z is the distance
// in world units in front of the camera along its forward axis. Viewport points run 0..1 over the
// camera's viewport rectangle, also from the bottom-left.
//
// World data is left-handed (+x right, +y up, +z forward); the camera alone converts to GL clip
// space (a right-handed eye space looking down -z, depth -1..1), so nothing else ever flips z.
// The camera's own scale is ignored.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Color.h"

namespace eng {

enum class Projection { Perspective, Orthographic };
enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    Projection GetProjection() const { return projection_; }
    void SetProjection(Projection p) { projection_ = p; }
    bool Orthographic() const { return projection_ == Projection::Orthographic; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return fov_; }
    void SetFieldOfView(float degrees) { fov_ = degrees; }
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const { return orthoSize_; }
    void SetOrthographicSize(float halfHeight) { orthoSize_ = halfHeight; }
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    void SetClipPlanes(float nearClip, float farClip) { near_ = nearClip; far_ = farClip; }

    CameraClear ClearFlags() const { return clear_; }
    void SetClearFlags(CameraClear c) { clear_ = c; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    // Cameras draw in increasing depth order.
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Layers (bit n = layer n) this camera draws.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

    // Size of the render target in pixels: the one set here, else the RenderWorld's screen size.
    Vec2 PixelSize() const;
    void SetPixelSize(Vec2 size) { pixelSize_ = size; }
    int PixelWidth() const { return static_cast<int>(PixelSize().x); }
    int PixelHeight() const { return static_cast<int>(PixelSize().y); }
    // Normalised viewport rectangle: x, y (bottom-left), width, height. It is kept on the screen:
    // the part of the rectangle given that lies outside 0..1 is cut off (a negative width or height
    // leaves it empty), and a camera with an empty rectangle draws nothing.
    Vec4 ViewportRect() const { return viewport_; }
    void SetViewportRect(Vec4 rect);
    float Aspect() const;

    // World → camera space (left-handed, +z in front of the camera).
    Mat4 WorldToCameraMatrix() const;
    // Camera space → GL clip space (includes the handedness flip).
    Mat4 ProjectionMatrix() const;
    // World → GL clip space.
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The ray from the camera through a screen point (for a perspective camera it starts at the
    // near plane).
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    bool WantsFrameCalls() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    int registryIndex = -1;  // kept by RenderWorld

private:
    Projection projection_ = Projection::Perspective;
    float fov_ = 60;
    float orthoSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    CameraClear clear_ = CameraClear::SolidColor;
    Color background_ = Color::Hex(0x6fc3ff);
    float depth_ = 0;
    uint32_t cullingMask_ = 0xffffffffu;
    Vec2 pixelSize_{0, 0};
    Vec4 viewport_{0, 0, 1, 1};
};

}  // namespace eng
