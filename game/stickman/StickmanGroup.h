#pragma once
// Places a freshly made group around one point so the bodies do not overlap: one on the point, a
// pair side by side, a triangle, a diamond, one with four around it, two rows of three. Spacing
// follows the width of the group's first unit, so bigger classes spread wider. Larger groups stand
// in a block of rows, as near square as the count allows (columns = ceil(sqrt(count))), front row
// first, each row centred across the lane and rows w + 0.35 apart. All positions are local
// positions in the unit container, on the ground; ahead is +z, right is +x, whichever the side.
// Held by StickmanCreator, which calls it once per group before the units are shown.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

class StickmanInfo;

class StickmanGroup {
public:
    int32_t GroupCount = 0;
    eng::Vec3 GroupPosition{0, 0, 0};
    std::vector<StickmanInfo*> Stickmen;  // the last group placed, in creation order

    void SetStickmanGroup(std::span<StickmanInfo* const> stickmen, eng::Vec3 position);
    void SetStickmane();

    void SetStickman_1();
    void SetStickman_2();
    void SetStickman_3();
    void SetStickman_4();
    void SetStickmen_5();
    void SetStickmen_6();
    // Seven or more: rows.
    void SetStickmen_Rows();

private:
    float FirstWidth() const;
    void Place(int index, float dx, float dz);
};
