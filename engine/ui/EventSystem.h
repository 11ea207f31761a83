#pragma once
// Turns the frame's pointer input (engine/core/PointerEvent.h: the scene's PointerInput) into
// UI events on the topmost raycast target under each pointer: enter and exit, press and release,
// click (press and release on the same element), and drag (begin, drag, end) and drop. It runs in
// the scene's input step, before Update; handlers are the interfaces of EventHandlers.h.
//
// Routing, per pointer:
//  - Down: the element under the pointer is entered; the press goes to the nearest handler at or
//    above it (or, when there is none, the nearest click handler takes the press); the nearest drag
//    handler is remembered for a drag.
//  - Move: enter and exit follow the element under the pointer. Once the pointer has gone
//    dragThreshold pixels from where it went down, the drag handler hears begin drag; if it is not
//    the object that took the press, that object hears up and can no longer be clicked. Every move
//    of a drag goes to the drag handler, wherever the pointer is.
//  - Up: the pressed object hears up; if the nearest click handler under the pointer is that same
//    object and no other drag took the press over, it hears click; otherwise a drag drops on what
//    is under the pointer. A drag then ends. The pointer exits whatever it was over (a finger
//    lifts).
//  - Cancel: like Up, without click or drop.
// With multiTouchEnabled false, a second pointer that goes down while one is down is ignored
// until it lifts. Objects destroyed or taken out of every canvas while a pointer holds them are
// forgotten without further events: a UI element (an object with a RectTransform) as soon as it is
// destroyed, before its memory can hold a new element; any other object after the frame's
// destroys, and again before the next input step.

#include <array>
#include <string_view>

#include "engine/core/SceneSystem.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Scene;
class GameObject;
class CanvasSystem;

class EventSystem : public SceneSystem {
public:
    static constexpr int kMaxPointers = 10;

    explicit EventSystem(Scene& scene);

    bool multiTouchEnabled = true;
    float dragThreshold = 10;  // pixels

    // Delivers this frame's pointer events, oldest first.
    void OnInput() override;
    // After the frame's deferred destroys: forgets what was freed before anything new can be made
    // at the same address.
    void OnRender() override { Forget(); }
    // Delivers one pointer event at once.
    void Process(const PointerEvent& e);
    // Every pointer (and the selection) lets go of `object` at once, without events. A destroyed
    // element's RectTransform calls it while the object still exists.
    void ForgetObject(const GameObject& object);

    // The element the pointer is over (entered), or nullptr.
    GameObject* HoveredObject(int pointerId) const;
    // Whether the pointer is down over a UI element (it then belongs to the UI, not to the game).
    bool IsPointerOverGameObject(int pointerId) const { return HoveredObject(pointerId) != nullptr; }
    // The state of a pointer that is down, or nullptr.
    const PointerEventData* Pointer(int pointerId) const;

    GameObject* SelectedObject() const { return selected_; }
    // Deselects the old object and selects the new one (their select handlers hear of it).
    void SetSelectedGameObject(GameObject* object);
    // Typed text and editing keys go to the selected object's text input handlers; the platform
    // turns text entry on while WantsTextInput() is true.
    void SubmitText(std::string_view utf8);
    void SubmitKey(EditKey key);
    bool WantsTextInput() const;

private:
    struct Slot {
        bool used = false;
        PointerEventData data;
    };

    Slot* Find(int id);
    const Slot* Find(int id) const;
    Slot* Allocate(int id);
    bool AnyDown() const;
    void Forget();
    // Clears every object the pointers and the selection hold for which `gone` answers true.
    template <class Gone>
    void ForgetWhere(Gone gone);
    void EnterExit(PointerEventData& d, GameObject* newEnter);
    void Down(Slot& s, Vec2 pos);
    void Move(Slot& s, Vec2 pos);
    void Release(Slot& s, Vec2 pos, bool cancelled);

    Scene& scene_;
    CanvasSystem& canvases_;
    std::array<Slot, kMaxPointers> slots_{};
    GameObject* selected_ = nullptr;
};

}  // namespace eng
