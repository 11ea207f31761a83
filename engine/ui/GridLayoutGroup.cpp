/*
 * Places the active children that have a rect into equal cells, and repeats the work only when its
 * inputs change. LateUpdate compares a hash of the sizes, settings and child list with the hash
 * stored by the last layout, and calls LayoutNow on a difference. LayoutNow counts the children,
 * asks ColumnCount for the width of the grid, aligns the whole block inside the padding, then
 * positions each child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

int GridLayoutGroup::ColumnCount(int childCount) const {
    if (constraintCount > 0) return std::min(constraintCount, kMaxColumns);
    const RectTransform* rect = GetComponent<RectTransform>();
    const float width = (rect ? rect->Size().x : 0) - padding.x - padding.y;
    // One spacing is added to the width because the last column has none after it: width 320, cell
    // 100, spacing 10 gives 330 / 110 = 3 columns. The small epsilon keeps an exact fit from
    // rounding down to one column fewer.
    const float step = cellSize.x + spacing.x;
    // Clamped as a float: a tiny cell in a wide grid fits more columns than an int holds.
    const float fits = step > 0 ? std::floor((width + spacing.x) / step + 1e-4f) : 1.0f;
    const int fit = fits >= 1.0f ? static_cast<int>(std::min(fits, static_cast<float>(kMaxColumns))) : 1;
    return std::min(fit, std::max(childCount, 1));
}

uint64_t GridLayoutGroup::Signature() const {
    uint64_t h = 1469598103934665603ull;
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vec2 size = rect ? rect->Size() : Vec2(0);
    for (float f : {size.x, size.y, cellSize.x, cellSize.y, spacing.x, spacing.y, padding.x, padding.y, padding.z,
                    padding.w})
        h = Mix(h, Bits(f));
    h = Mix(h, static_cast<uint64_t>(constraintCount));
    h = Mix(h, static_cast<uint64_t>(childAlignment));
    // Children are mixed in order, so reordering them also changes the hash. The active flag flips
    // the lowest bit of the pointer, which alignment leaves clear.
    for (const auto& child : GetGameObject().Children())
        h = Mix(h, reinterpret_cast<uintptr_t>(child.get()) ^ (child->ActiveSelf() ? 1u : 0u));
    return h;
}

void GridLayoutGroup::LateUpdate() {
    if (Signature() != laidOut_) LayoutNow();
}

void GridLayoutGroup::LayoutNow() {
    const RectTransform* rect = GetComponent<RectTransform>();
    // laidOut_ is not updated here, so LateUpdate can try again once a rect exists.
    if (!rect) return;
    int count = 0;
    for (const auto& child : GetGameObject().Children())
        if (child->ActiveSelf() && child->GetComponent<RectTransform>()) ++count;
    const int columns = ColumnCount(count);
    const int usedColumns = std::max(1, std::min(columns, count));
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;

    const Vec2 size = rect->Size();
    const Vec2 block(static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                     static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y);
    const Vec2 room(size.x - padding.x - padding.y, size.y - padding.z - padding.w);
    // The enum value is read as row * 3 + column, so 5 gives alignX 1 and alignY 0.5.
    const float alignX = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
    const float alignY = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
    const float startX = padding.x + (room.x - block.x) * alignX;  // from the left edge
    const float startY = padding.z + (room.y - block.y) * alignY;  // down from the top edge

    int i = 0;
    for (const auto& child : GetGameObject().Children()) {
        RectTransform* r = child->GetComponent<RectTransform>();
        if (!child->ActiveSelf() || !r) continue;
        const int col = i % columns, row = i / columns;
        const Vec2 pivot = r->Pivot();
        // Anchors go first, because the anchored position is measured from them; with both at one
        // point, the size delta is the full size.
        r->SetAnchors(Vec2(0, 1), Vec2(0, 1));
        r->SetSizeDelta(cellSize);
        r->SetAnchoredPosition(
            Vec2(startX + static_cast<float>(col) * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                 -(startY + static_cast<float>(row) * (cellSize.y + spacing.y) + (1 - pivot.y) * cellSize.y)));
        ++i;
    }
    // Stored last, so the next LateUpdate finds a match and skips the work.
    laidOut_ = Signature();
}

}  // namespace eng
