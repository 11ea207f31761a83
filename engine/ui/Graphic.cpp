/*
 * Ensures that a drawable element has a rectangle when it wakes, and tests screen points against
 * it in local space.
 */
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
    if (!rect) return false;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local)) return false;
    UIRect hit = rect->GetRect();
    // Moving min out by one margin and growing size by two widens both sides: width 100 with
    // margin 10 becomes 120.
    hit.min -= raycastMargin;
    hit.size += raycastMargin * 2.0f;
    return hit.Contains(local);
}

}  // namespace eng
