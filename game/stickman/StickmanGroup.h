#pragma once
// Places a freshly made group around one point so the bodies do not overlap: one on the point, a
// pair side by side, a triangle, a diamond, one with four around it, two rows of three. Spacing
// follows the width of the group's first unit, so bigger classes spread wider. Larger groups stand
// in a block of rows, as near square as the count allows (columns = ceil(sqrt(count))), front row
// first, each row centred across the lane and rows w + 0.35 apart. All positions are local
// positions in the unit container, on the ground; ahead is +z, right is +x, whichever the side.
//
// With a LaneWidth, every group stands inside the lane: one that would reach into a wall (four big
// units on a stand near it) moves across the lane, keeping its shape, until its outer bodies touch
// the wall's inner face at most; rows have no more columns than the lane holds side by side.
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
    // The lane's inner width, between its walls' inner faces, centred on the container's x = 0; 0
    // leaves groups where their shapes put them.
    float LaneWidth = 0;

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
    // Moves the placed group across the lane so that it stands inside LaneWidth.
    void KeepInsideLane();
};
