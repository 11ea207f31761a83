/*
 * Turns a finger's drag into the strength and yaw of a throw. Each pointer position is converted
 * to canvas units by FingerPosition; a press stores it as the start, and OnDrag reads the strength
 * from the upward distance and the yaw from the angle to that start. Lifting the finger fires
 * OnHandUp only while EnableDrag is set, and a cancelled touch fires OnHandCancel and resets the
 * aim.
 */
#include "game/dice/PlayerPathTipControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/ToolManager.h"
#include "game/ui/UIManager.h"

namespace {

// Shorter drags than this have no direction worth reading.
constexpr float kMinDirection = 1e-3f;

}  // namespace

void PlayerPathTipControl::Awake() {
    SetSpeedRate(0);
}

void PlayerPathTipControl::OnEnable() {
    SetSpeedRate(SpeedRateLowerLimit);
}

const eng::RectTransform* PlayerPathTipControl::CanvasRect() const {
    if (UIManager::Canvas)
        if (const auto* rect = UIManager::Canvas->GetComponent<eng::RectTransform>()) return rect;
    // Without the panel manager the play area's own root canvas serves.
    const eng::Canvas* canvas = GetComponentInParent<eng::Canvas>();
    while (canvas && !canvas->IsRootCanvas())
        canvas = canvas->GetTransform().Parent()->GetGameObject().GetComponentInParent<eng::Canvas>();
    return canvas ? canvas->GetComponent<eng::RectTransform>() : nullptr;
}

// Writes local only on success, so the handlers leave the aim untouched when the point cannot be
// converted.
bool PlayerPathTipControl::FingerPosition(const eng::PointerEventData& eventData, eng::Vec2& local) const {
    const eng::RectTransform* rect = CanvasRect();
    if (!rect) return false;
    eng::ScreenView storage;
    const eng::ScreenView* view = ToolManager::ViewOf(UIManager::UICamera, storage);
    eng::Vec2 p;
    if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, view, p))
        return false;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = p;
    return true;
}

void PlayerPathTipControl::OnPointerDown(eng::PointerEventData& eventData) {
    eng::Vec2 p;
    if (!FingerPosition(eventData, p)) return;
    CurrentPos = StartPosVertical = StartPosHorital = p;
}

void PlayerPathTipControl::OnDrag(eng::PointerEventData& eventData) {
    eng::Vec2 p;
    if (!FingerPosition(eventData, p)) return;
    if (!EnableDrag) {
        CurrentPos = StartPosVertical = StartPosHorital = p;
        return;
    }
    CurrentPos = p;
    // With DisRate 1000, a drag 300 units up gives 0.3, and one of 800 gives 0.8, held at 0.6. A
    // DisRate of zero or less yields the lower limit instead of a division by zero.
    float rate = DisRate > 0 ? (CurrentPos.y - StartPosVertical.y) / DisRate : 0.0f;
    if (rate <= SpeedRateLowerLimit)
        rate = SpeedRateLowerLimit;
    else if (rate >= MaxSpeedRate())
        rate = MaxSpeedRate();
    SetSpeedRate(rate);

    const eng::Vec2 d = CurrentPos - StartPosHorital;
    const float length = glm::length(d);
    if (!(length > kMinDirection)) return;
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
    const float a = std::acos(cosine) * eng::kRad2Deg;
    // The arc cosine has no sign, so the side comes from x: 100 right and 100 up is 45 degrees and
    // 0.25, the same drag to the left -0.25.
    SetRotationRate(CurrentPos.x < StartPosHorital.x ? -a / 180.0f : a / 180.0f);
}

void PlayerPathTipControl::OnPointerUp(eng::PointerEventData& eventData) {
    if (eventData.cancelled) {
        // The system took the touch away: that is no release.
        if (OnHandCancel) OnHandCancel();
        ResetState();
        return;
    }
    if (EnableDrag && OnHandUp) {
        OnHandUp();
        // Stops a second release from throwing again before EnableDrag is set anew.
        EnableDrag = false;
    }
}

void PlayerPathTipControl::ResetState() {
    SetSpeedRate(0);
    SetRotationRate(0);
    // Later drag events measure from the last finger position, so the distance already dragged
    // does not count again.
    StartPosVertical = StartPosHorital = CurrentPos;
}
