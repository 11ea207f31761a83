/*
 * Lays a group out in two passes. SetStickmanGroup stores the units, then SetStickmane picks a
 * shape by count and writes each position through Place as an offset from the group's point;
 * KeepInsideLane then reads those positions back and shifts the whole group sideways if needed.
 * The lane pass must therefore come second. Apart from the column limit in rows, the shapes know
 * nothing of the lane.
 */
#include "game/stickman/StickmanGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/stickman/StickmanInfo.h"

void StickmanGroup::SetStickmanGroup(std::span<StickmanInfo* const> stickmen, eng::Vec3 position) {
    GroupCount = static_cast<int32_t>(stickmen.size());
    GroupPosition = position;
    Stickmen.assign(stickmen.begin(), stickmen.end());
    SetStickmane();
    KeepInsideLane();
}

// Measures the outer edges from each unit's own width, not the first one's. With a lane of 6 the
// inner faces are at -3 and 3: a group spanning 1 to 4 moves by -1, while one spanning -1 to 7 is
// too wide and moves by -3, to -4 to 4.
void StickmanGroup::KeepInsideLane() {
    if (!(LaneWidth > 0) || GroupCount < 1) return;
    float left = 0, right = 0;
    bool any = false;
    for (const StickmanInfo* u : Stickmen) {
        if (!u) continue;
        const float x = u->GetTransform().LocalPosition().x, half = 0.5f * u->Width();
        left = any ? std::min(left, x - half) : x - half;
        right = any ? std::max(right, x + half) : x + half;
        any = true;
    }
    const float inner = 0.5f * LaneWidth;
    float shift = 0;
    if (right - left > LaneWidth)
        shift = -0.5f * (left + right);  // wider than the lane whatever is done: centred on it
    else if (right > inner)
        shift = inner - right;
    else if (left < -inner)
        shift = -inner - left;
    if (shift == 0) return;
    for (StickmanInfo* u : Stickmen) {
        if (!u) continue;
        eng::Vec3 at = u->GetTransform().LocalPosition();
        at.x += shift;
        u->SetPosition(at);
    }
}

void StickmanGroup::SetStickmane() {
    switch (GroupCount) {
        case 0:
            return;
        case 1:
            SetStickman_1();
            return;
        case 2:
            SetStickman_2();
            return;
        case 3:
            SetStickman_3();
            return;
        case 4:
            SetStickman_4();
            return;
        case 5:
            SetStickmen_5();
            return;
        case 6:
            SetStickmen_6();
            return;
        default:
            SetStickmen_Rows();
            return;
    }
}

float StickmanGroup::FirstWidth() const {
    return Stickmen.empty() || !Stickmen[0] ? 0.0f : Stickmen[0]->Width();
}

// A null unit leaves its slot empty and the others keep their places. Height is always 0, whatever
// the group's point says.
void StickmanGroup::Place(int index, float dx, float dz) {
    if (index >= static_cast<int>(Stickmen.size()) || !Stickmen[static_cast<size_t>(index)]) return;
    Stickmen[static_cast<size_t>(index)]->SetPosition({GroupPosition.x + dx, 0, GroupPosition.z + dz});
}

void StickmanGroup::SetStickman_1() {
    Place(0, 0, 0);
}

void StickmanGroup::SetStickman_2() {
    const float s = (FirstWidth() + 0.35f) * 0.5f;
    Place(0, -s, 0);
    Place(1, s, 0);
}

void StickmanGroup::SetStickman_3() {
    // A little taller than equilateral, so the apex clears the base.
    const float s = FirstWidth() + 0.45f;
    Place(0, -0.5f * s, -0.29444f * s);
    Place(1, 0.5f * s, -0.29444f * s);
    Place(2, 0, 0.58888f * s);
}

void StickmanGroup::SetStickman_4() {
    const float s = FirstWidth() + 0.35f;
    // With 0.866 across and 0.5 along, neighbouring corners are exactly s apart, as are the front
    // and back units.
    Place(0, 0, -0.5f * s);
    Place(1, 0, 0.5f * s);
    Place(2, -0.866f * s, 0);
    Place(3, 0.866f * s, 0);
}

void StickmanGroup::SetStickmen_5() {
    const float s = FirstWidth() + 0.35f;
    Place(0, 0, 0);
    Place(1, 0.866f * s, 0.5f * s);
    Place(2, -0.866f * s, 0.5f * s);
    Place(3, -0.866f * s, -0.5f * s);
    Place(4, 0.866f * s, -0.5f * s);
}

void StickmanGroup::SetStickmen_6() {
    const float s = FirstWidth() + 0.35f;
    Place(0, 0, 0.5f * s);
    Place(1, s, 0.5f * s);
    Place(2, -s, 0.5f * s);
    Place(3, 0, -0.5f * s);
    Place(4, -s, -0.5f * s);
    Place(5, s, -0.5f * s);
}

void StickmanGroup::SetStickmen_Rows() {
    const float s = FirstWidth() + 0.35f;
    const int n = GroupCount;
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    // No more side by side than the lane holds: the extra units go into more rows.
    if (LaneWidth > 0)
        columns = std::clamp(static_cast<int>(std::floor((LaneWidth - FirstWidth()) / s)) + 1, 1, columns);
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        // The last row may be short and is centred by its own count: 10 units make 4 columns and 3
        // rows, the last holding 2, at -0.5s and 0.5s.
        const int inRow = row == rows - 1 ? n - row * columns : columns;
        const int col = i % columns;
        const float dx = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * s;
        const float dz = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * s;
        Place(i, dx, dz);
    }
}
