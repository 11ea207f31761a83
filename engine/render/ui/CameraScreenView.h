#pragma once
// A camera as the UI sees it: the plain ScreenView that RectTransformUtility's screen-point
// conversions take (the UI module does not know the renderer's Camera).

#include "engine/ui/ScreenView.h"

namespace eng {

class Camera;

ScreenView MakeScreenView(const Camera& camera);

}  // namespace eng
