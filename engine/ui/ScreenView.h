#pragma once
// How a camera maps the world onto the screen, as the UI needs it: the camera's world-to-clip
// matrix (GL clip space, the w divide gives x, y, z in [-1, 1]) and the part of the screen it draws
// into, in pixels (x, y of the lower-left corner, width, height; origin at the screen's lower left).
// The UI takes this plain value rather than a camera so that it does not depend on the renderer;
// a camera hands one out for each conversion.

#include "engine/core/Math.h"

namespace eng {

struct ScreenView {
    Mat4 worldToClip{1.0f};
    Vec4 pixelRect{0, 0, 1, 1};

    // The screen point (pixels) of a world point; z is the clip-space w (the depth in front of a
    // perspective camera). A point behind the camera gets a negative z.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world points at the near and far planes under a screen point.
    void ScreenPointToSegment(Vec2 screen, Vec3& nearPoint, Vec3& farPoint) const;
};

}  // namespace eng
