#pragma once
// One side of a die as the dice kit sees it: the direction of the side's face in the die's own frame
// and the numbers printed on it. The first value is the face value; further values are free for a
// die's decoration (a second number, a symbol index).

#include <vector>

#include "engine/core/Math.h"

struct DiceSide {
    eng::Vec3 Direction{0, 1, 0};  // unit direction of the face's outward normal, in the die's frame
    std::vector<int> Values;       // Values[0] is the face value

    int FaceValue() const { return Values.empty() ? 0 : Values[0]; }
};
