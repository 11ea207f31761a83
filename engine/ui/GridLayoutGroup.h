#pragma once
// Lays the active children of its element out in a grid of equal cells, row by row from the top
// left: each child gets the cell size and anchors at the parent's top-left corner, and its pivot
// is placed where it falls in its cell. Columns: `constraintCount` when above 0, else as many as
// fit the width; never more than kMaxColumns. The block of cells is placed inside the padding by
// `childAlignment`. It lays out when enabled and again after each frame's Update (LateUpdate) if
// the children or sizes changed; LayoutNow() does it at once.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class GridLayoutGroup : public Component {
public:
    static constexpr int kMaxColumns = 1000;

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 0;   // fixed column count; 0 = as many as fit
    Vec4 padding{0, 0, 0, 0};  // left, right, top, bottom
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void LayoutNow();
    // Columns the layout uses for `childCount` children at the current width.
    int ColumnCount(int childCount) const;

    void OnEnable() override { LayoutNow(); }
    void LateUpdate() override;

private:
    uint64_t Signature() const;
    uint64_t laidOut_ = 0;
};

}  // namespace eng
