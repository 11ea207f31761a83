/*
 * Converts between screen pixels, world points and a rectangle's local points. Each screen query
 * builds a line through the pixel, either along z or from the camera, and intersects it with the
 * rectangle's plane. The local conversion builds on the world one, and the containment test builds
 * on the local one, so a missed plane makes all three return false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Vec3 ScreenView::WorldToScreenPoint(Vec3 world) const {
    const Vec4 clip = worldToClip * Vec4(world, 1.0f);
    const float w = clip.w;
    // A w near zero would blow up the division; such a point lands at the centre of pixelRect
    // instead. The returned z is w, not a normalised depth.
    const float inv = std::abs(w) > 1e-12f ? 1.0f / w : 0.0f;
    const Vec2 ndc(clip.x * inv, clip.y * inv);
    return Vec3(pixelRect.x + (ndc.x * 0.5f + 0.5f) * pixelRect.z, pixelRect.y + (ndc.y * 0.5f + 0.5f) * pixelRect.w,
                w);
}

void ScreenView::ScreenPointToSegment(Vec2 screen, Vec3& nearPoint, Vec3& farPoint) const {
    // Reverses the mapping in WorldToScreenPoint: pixel 600 in a view 800 wide starting at 0 gives
    // 0.5.
    const float nx = (screen.x - pixelRect.x) / pixelRect.z * 2.0f - 1.0f;
    const float ny = (screen.y - pixelRect.y) / pixelRect.w * 2.0f - 1.0f;
    const Mat4 inv = glm::inverse(worldToClip);
    const Vec4 a = inv * Vec4(nx, ny, -1.0f, 1.0f);
    const Vec4 b = inv * Vec4(nx, ny, 1.0f, 1.0f);
    nearPoint = Vec3(a) / a.w;
    farPoint = Vec3(b) / b.w;
}

bool RectTransformUtility::IsOnScreenSpaceCanvas(const RectTransform& rect) {
    return rect.GetGameObject().GetComponentInParent<Canvas>() != nullptr;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const ScreenView* camera, Vec3& world) {
    // Ancestors may have pending shifts, and the plane's position and rotation are read from the
    // Transform below.
    rect.SyncChain();
    const Transform& t = rect.GetTransform();
    Vec3 origin, dir;
    bool isRay = false;  // a camera's line of sight starts at the camera; pixels run along all of z
    if (!camera || IsOnScreenSpaceCanvas(rect)) {
        origin = Vec3(screen.x, screen.y, 0);
        dir = Vec3(0, 0, 1);
    } else {
        Vec3 farPoint;
        camera->ScreenPointToSegment(screen, origin, farPoint);
        dir = farPoint - origin;
        isRay = true;
    }
    const Vec3 normal = t.Rotation() * Vec3(0, 0, 1);
    const float denom = glm::dot(dir, normal);
    // dir is not normalised on the camera path, so the limit scales with its length and depends
    // only on the angle.
    if (std::abs(denom) < 1e-8f * glm::length(dir)) return false;
    // On the camera path s is 0 at the near point and 1 at the far point; hits beyond 1 still
    // count. On the pixel path a negative s is valid, since the plane may lie on either side of z
    // 0.
    const float s = glm::dot(t.Position() - origin, normal) / denom;
    if (isRay && s < 0) return false;
    world = origin + dir * s;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const ScreenView* camera, Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vec3 p = rect.GetTransform().InverseTransformPoint(world);
    local = Vec2(p.x, p.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen,
                                                        const ScreenView* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    return rect.GetRect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const ScreenView* camera, Vec3 world) {
    if (!camera) return Vec2(world.x, world.y);
    const Vec3 s = camera->WorldToScreenPoint(world);
    return Vec2(s.x, s.y);
}

}  // namespace eng
