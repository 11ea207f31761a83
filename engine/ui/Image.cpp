/*
 * Keeps the fill amount within range and computes the part of the rectangle a straight fill
 * covers.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetFillAmount(float amount) {
    // NaN is tested separately because clamp would pass it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

UIRect Image::FilledRect() const {
    const RectTransform* rect = Rect();
    UIRect r = rect ? rect->GetRect() : UIRect{};
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return r;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float full = r.size[axis];
    r.size[axis] = full * fillAmount_;
    // Width 200 at 0.25 leaves 50, so min moves right by 150.
    if (fillOrigin == 1) r.min[axis] += full - r.size[axis];
    return r;
}

}  // namespace eng
