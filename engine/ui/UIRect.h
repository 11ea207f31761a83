#pragma once
// An axis-aligned rectangle in a rect transform's local plane, in canvas units: `min` is the
// lower-left corner (y up), `size` its width and height.

#include "engine/core/Math.h"

namespace eng {

struct UIRect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    // Edges count as inside, so a point on the border of two touching rectangles hits both.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // Sharing an edge is not overlapping: two rectangles laid side by side do not overlap.
    bool Overlaps(const UIRect& o) const {
        return min.x < o.Max().x && o.min.x < Max().x && min.y < o.Max().y && o.min.y < Max().y;
    }
};

}  // namespace eng
