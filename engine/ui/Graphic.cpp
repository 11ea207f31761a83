#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

bool Graphic::IsRaycastHit(Vec2 screen) const {
    const RectTransform* rect = Rect();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, nullptr);
}

}  // namespace eng
