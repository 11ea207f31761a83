#pragma once
// Conversions between screen points and UI rectangles.
//
// Screen points are in pixels with the origin at the lower-left corner of the screen, as pointer
// input delivers them. A rectangle under a screen-space canvas lives in screen pixels already, so
// for it the camera is ignored (pass nullptr, or any camera: the result is the same). A rectangle
// elsewhere in the world is seen through `camera`; without one, screen pixels are taken as world x
// and y. A point "in" a rectangle is where the line of sight through the screen point meets the
// rectangle's plane, so rotated and scaled rectangles convert correctly.

#include "engine/core/Math.h"
#include "engine/ui/ScreenView.h"

namespace eng {

class RectTransform;

class RectTransformUtility {
public:
    // The local point (relative to the pivot, in the rectangle's own units) under `screen`.
    // False when the line of sight runs parallel to the rectangle's plane (or meets it behind the
    // camera); `local` is then left alone.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const ScreenView* camera,
                                                   Vec2& local);
    // The world point on the rectangle's plane under `screen`.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const ScreenView* camera,
                                                   Vec3& world);
    // Whether `screen` falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const ScreenView* camera);
    // The screen point of a world point: through `camera`, or x and y as they are without one.
    static Vec2 WorldToScreenPoint(const ScreenView* camera, Vec3 world);
    // True when the rectangle is drawn by a screen-space canvas (its world space is screen pixels).
    static bool IsOnScreenSpaceCanvas(const RectTransform& rect);
};

}  // namespace eng
