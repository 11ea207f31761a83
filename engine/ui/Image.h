#pragma once
// A coloured picture filling its element's rectangle. With a sprite name the renderer draws that
// named (procedurally made) sprite tinted by the colour; without one it draws the shape: a plain
// rectangle, a rectangle with rounded corners of `cornerRadius` canvas units, or the ellipse that
// fits the rectangle (a circle when it is square).
//
// A filled image draws only part of itself, for progress bars: `FillAmount()` of it (0 to 1),
// growing from the left (Horizontal, fillOrigin 0; 1 = from the right), from the bottom (Vertical,
// fillOrigin 0; 1 = from the top), or sweeping round the centre (Radial360, starting at the top for
// fillOrigin 0, then right, bottom, left for 1, 2, 3; clockwise unless fillClockwise is false).

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace eng {

enum class ImageShape { Rect, RoundedRect, Circle };
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // empty: draw `shape`
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    // The part of the rectangle a horizontal or vertical fill covers, in local coordinates (the
    // whole rectangle for a simple or radial image).
    UIRect FilledRect() const;

private:
    float fillAmount_ = 1;
};

}  // namespace eng
