#pragma once
// The finger's aim. It sits on the play area (a UI element under the canvas) and hears the UI's
// pointer down, drag and up there. Dragging upward sets the strength: SpeedRate is the upward drag
// in canvas units over DisRate, held between SpeedRateLowerLimit and MaxSpeedRate; the drag's angle
// from straight up sets the yaw (RotationRate = angle / 180, negative to the left). Lifting the
// finger lets go of the throw (OnHandUp) when a die is in hand. A drag made while no die is in
// hand is not counted: its start follows the finger until a die comes.
//
// DisRate is in canvas units (the 1080-wide reference canvas; about 160 units to the centimetre on
// a phone held upright). 1000 puts the weakest throw that starts the preview (0.05) at 50 units,
// about 3 mm of thumb, and the strongest (0.6) at 600 units, under 4 cm: one comfortable stroke. The
// event system's drag threshold (10 pixels, 10 units or fewer on a phone) stays well below the
// start of the range, so every drag it lets through can still be aimed weak.
//
// A drag straight down turns the throw right round (RotationRate 1, −1 just left of straight down;
// a downward drag never starts a throw); only a finger back on the drag's start keeps the last
// direction (a drag of no length has no angle). A touch the system cancels drops the aim without
// throwing (OnHandCancel).

#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "game/dice/PathTipControl.h"

namespace eng {
class RectTransform;
}

class PlayerPathTipControl : public PathTipControl,
                             public eng::IPointerDownHandler,
                             public eng::IDragHandler,
                             public eng::IPointerUpHandler {
public:
    static constexpr float kDefaultDisRate = 1000.0f;

    eng::Vec2 StartPosVertical{0, 0};
    eng::Vec2 StartPosHorital{0, 0};
    eng::Vec2 CurrentPos{0, 0};
    // Canvas units of upward drag per unit of speed rate.
    float DisRate = kDefaultDisRate;
    float MaxSpeedRate() const { return 0.6f; }

    void ResetState() override;

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }

private:
    // The pointer's screen point as a local point of the canvas rectangle; false when it has none.
    bool FingerPosition(const eng::PointerEventData& eventData, eng::Vec2& local) const;
    const eng::RectTransform* CanvasRect() const;
};
