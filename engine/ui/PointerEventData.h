#pragma once
// What the event system knows about one pointer (a finger, or the mouse acting as one) while it
// delivers an event: where it is, where it went down, and which objects it is over, pressing and
// dragging. Handlers get it by reference during the call and must not keep it.

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class EventSystem;

class PointerEventData {
public:
    int pointerId = 0;
    Vec2 position{0};       // pixels, origin bottom-left
    Vec2 delta{0};          // movement since the previous event of this pointer
    Vec2 pressPosition{0};  // where it went down
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost raycast target under it now
    GameObject* pointerEnter = nullptr;           // the element it is over (enter sent)
    GameObject* pointerPress = nullptr;           // the object that took the press (or will take the click)
    GameObject* rawPointerPress = nullptr;        // the raycast target it went down on
    GameObject* pointerDrag = nullptr;            // the object that gets the drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool down = false;
    bool cancelled = false;  // during the up and end-drag calls of a touch the system cancelled
    EventSystem* eventSystem = nullptr;
};

}  // namespace eng
