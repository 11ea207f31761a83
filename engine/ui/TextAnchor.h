#pragma once
// Where content sits in a rectangle: three rows (upper, middle, lower) of three columns (left,
// centre, right). The value's remainder by 3 is the column and its quotient the row.

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace eng
