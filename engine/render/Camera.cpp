/*
 * Turns world points into viewport and screen points and back, and builds the matrices that
 * drawing uses. Going out, a point passes through WorldToCameraMatrix and ProjectionMatrix; coming
 * back, ViewportToWorldPoint works from the view's half extents without inverting a matrix, so a
 * change to one path must be matched in the other. The pixel size and viewport_ feed both Aspect
 * and the screen conversions, which keeps picking in line with the picture.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace eng {

Vec2 Camera::PixelSize() const {
    if (pixelSize_.x > 0 && pixelSize_.y > 0) return pixelSize_;
    if (auto* world = GetScene().FindSystem<RenderWorld>()) return world->ScreenSize();
    return {540, 960};
}

void Camera::SetViewportRect(Vec4 rect) {
    // GL refuses a negative viewport and keeps the last one, which would draw this camera over
    // the whole screen; the conversions would disagree with the picture too.
    const auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    const float x0 = unit(rect.x), y0 = unit(rect.y);
    const float x1 = unit(rect.x + rect.z), y1 = unit(rect.y + rect.w);
    // The edges are clamped, not the size: x -0.5 with width 1 gives edges 0 and 0.5, so the width
    // becomes 0.5.
    viewport_ = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::Aspect() const {
    Vec2 px = PixelSize();
    // At 540 by 960 the full viewport gives 0.5625; one of half the height gives 1.125.
    float w = px.x * viewport_.z, h = px.y * viewport_.w;
    return h > 0 ? w / h : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    Mat4 cameraToWorld = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    // Camera space looks along +z; GL eye space looks along -z: flip z, then GL's projection.
    const Mat4 flip = glm::scale(Mat4(1), Vec3(1, 1, -1));
    Mat4 proj;
    if (Orthographic()) {
        float h = orthoSize_, w = orthoSize_ * Aspect();
        proj = glm::ortho(-w, w, -h, h, near_, far_);
    } else {
        proj = glm::perspective(fov_ * kDeg2Rad, Aspect(), near_, far_);
    }
    return proj * flip;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 cam = WorldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * cam;
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, cam.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float z = viewport.z;
    // A perspective view widens with distance: at 60 degrees and z = 10 the half height is about
    // 5.77. An orthographic one keeps its size at any z.
    float halfH = Orthographic() ? orthoSize_ : z * std::tan(fov_ * kDeg2Rad * 0.5f);
    float halfW = halfH * Aspect();
    const Vec3 cam((viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * cam;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const Vec2 px = PixelSize();
    return {(viewport_.x + v.x * viewport_.z) * px.x, (viewport_.y + v.y * viewport_.w) * px.y, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const Vec2 px = PixelSize();
    const float w = px.x * viewport_.z, h = px.y * viewport_.w;
    return {w > 0 ? (s.x - viewport_.x * px.x) / w : 0, h > 0 ? (s.y - viewport_.y * px.y) / h : 0, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (Orthographic()) return {nearPoint, GetTransform().Forward()};
    // In perspective both points lie on one line through the camera's position, so any second
    // depth beyond the near plane gives the same direction.
    const Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, near_ + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

void Camera::OnEnable() { GetScene().System<RenderWorld>().Add(*this); }

void Camera::OnDisable() {
    if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(*this);
}

}  // namespace eng
