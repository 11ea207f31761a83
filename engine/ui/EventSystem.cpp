/*
 * Carries each pointer from press to release as a small state machine. OnInput drops stale objects
 * and feeds the queued events to Process, which looks up the pointer's slot and hands it to Down,
 * Move or Release. The slot's event data is both the memory between events and what handlers
 * receive by reference, so the order in which its fields change is visible to them. Slots and the
 * selection hold plain object pointers, which ForgetWhere clears once their objects are gone.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace eng {
namespace {

// An object counts as its own ancestor here: for a button and the panel holding it, the answer is
// the panel. Null input, or objects under different root canvases, gives nullptr.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ExecuteEvents::UIParent(*x))
        for (GameObject* y = b; y; y = ExecuteEvents::UIParent(*y))
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene), canvases_(scene.System<CanvasSystem>()) {}

EventSystem::Slot* EventSystem::Find(int id) {
    // A released slot keeps its old pointerId, so the used flag has to be tested as well.
    for (Slot& s : slots_)
        if (s.used && s.data.pointerId == id) return &s;
    return nullptr;
}

const EventSystem::Slot* EventSystem::Find(int id) const {
    for (const Slot& s : slots_)
        if (s.used && s.data.pointerId == id) return &s;
    return nullptr;
}

EventSystem::Slot* EventSystem::Allocate(int id) {
    for (Slot& s : slots_)
        if (!s.used) {
            // Starting from a fresh Slot keeps the previous pointer's objects and flags out of the
            // new press.
            s = Slot{};
            s.used = true;
            s.data.pointerId = id;
            s.data.eventSystem = this;
            return &s;
        }
    // With all slots taken, Process drops the Down, and that pointer's later moves and release
    // find no slot and do nothing.
    return nullptr;
}

bool EventSystem::AnyDown() const {
    for (const Slot& s : slots_)
        if (s.used && s.data.down) return true;
    return false;
}

GameObject* EventSystem::HoveredObject(int pointerId) const {
    const Slot* s = Find(pointerId);
    return s ? s->data.pointerEnter : nullptr;
}

// The result points into slots_: after the release, a new press may reuse the same storage for
// another pointer.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const Slot* s = Find(pointerId);
    return s ? &s->data : nullptr;
}

template <class Gone>
void EventSystem::ForgetWhere(Gone gone) {
    // Takes the field by reference so that it is nulled in place. This can happen in the middle of
    // an event, when a handler's action leads to ForgetObject.
    auto check = [&](GameObject*& o) {
        if (o && gone(o)) o = nullptr;
    };
    for (Slot& s : slots_) {
        if (!s.used) continue;
        PointerEventData& d = s.data;
        check(d.pointerCurrentRaycast);
        check(d.pointerEnter);
        check(d.pointerPress);
        check(d.rawPointerPress);
        check(d.pointerDrag);
    }
    check(selected_);
}

void EventSystem::Forget() {
    ForgetWhere([&](GameObject* o) { return !canvases_.Contains(o); });
}

void EventSystem::ForgetObject(const GameObject& object) {
    ForgetWhere([&](GameObject* o) { return o == &object; });
}

void EventSystem::OnInput() {
    // The canvas system, made first, has brought the layout up to date in its own input step.
    Forget();
    PointerInput& input = scene_.System<PointerInput>();
    // The platform counts every finger only while the UI wants them (read before the next frame).
    input.SetMultiTouchWanted(multiTouchEnabled);
    // By index: a handler may push more input, which then waits for its own turn in this loop.
    for (size_t i = 0; i < input.Events().size(); ++i) Process(input.Events()[i]);
}

void EventSystem::Process(const PointerEvent& e) {
    Slot* s = Find(e.id);
    switch (e.phase) {
        case PointerPhase::Down:
            if (s) Release(*s, e.position, true);  // a lost Up: finish the old press first
            if (!multiTouchEnabled && AnyDown()) return;
            if ((s = Allocate(e.id))) Down(*s, e.position);
            break;
        case PointerPhase::Move:
            if (s) Move(*s, e.position);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (s) Release(*s, e.position, e.phase == PointerPhase::Cancel);
            break;
    }
}

// Exits run from the old element upwards, then enters from the new one upwards, both stopping
// below the common ancestor. Moving from button A to its sibling B in panel P gives exit A and
// enter B, while P hears nothing. Exit handlers still see the old pointerEnter, enter handlers the
// new one.
void EventSystem::EnterExit(PointerEventData& d, GameObject* newEnter) {
    if (d.pointerEnter == newEnter) return;
    GameObject* common = CommonAncestor(d.pointerEnter, newEnter);
    for (GameObject* o = d.pointerEnter; o && o != common; o = ExecuteEvents::UIParent(*o))
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    d.pointerEnter = newEnter;
    for (GameObject* o = newEnter; o && o != common; o = ExecuteEvents::UIParent(*o))
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Down(Slot& s, Vec2 pos) {
    PointerEventData& d = s.data;
    d.position = pos;
    d.delta = Vec2(0);
    d.pressPosition = pos;
    d.down = true;
    d.cancelled = false;
    GameObject* hit = canvases_.Raycast(pos).object;
    d.pointerCurrentRaycast = hit;
    EnterExit(d, hit);

    // A press on the selected object or on a child without its own select handler keeps the
    // selection; empty space clears it. This comes before the down handlers, so one that selects
    // its object isn't undone.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_) SetSelectedGameObject(nullptr);

    d.eligibleForClick = true;
    d.dragging = false;
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    // Only IDragHandler decides who drags: begin and end drag are sent to this same object, not
    // searched for separately.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Slot& s, Vec2 pos) {
    PointerEventData& d = s.data;
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* hit = canvases_.Raycast(pos).object;
    d.pointerCurrentRaycast = hit;
    EnterExit(d, hit);
    if (!d.down || !d.pointerDrag) return;
    // Measured from the press point, not the last position: with a threshold of 10, a press at
    // (100, 100) starts dragging at (106, 108). The same move then also delivers the first OnDrag,
    // whose delta covers that move alone.
    if (!d.dragging && glm::length(pos - d.pressPosition) >= dragThreshold) {
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) return;
    // An object that took both press and drag keeps its press and can still be clicked. Otherwise
    // pointerPress is null after the first pass, so repeating this on later moves sends no second
    // up.
    if (d.pointerPress != d.pointerDrag) {
        // The drag takes the pointer over: the pressed element is released without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (d.pointerDrag) ExecuteEvents::Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Slot& s, Vec2 pos, bool cancelled) {
    PointerEventData& d = s.data;
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* hit = canvases_.Raycast(pos).object;
    d.pointerCurrentRaycast = hit;
    d.cancelled = cancelled;

    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Click and drop exclude each other: an object dragged and released over itself is clicked,
    // and nothing hears a drop.
    if (!cancelled && d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    else if (!cancelled && d.dragging && d.pointerDrag)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    // Runs after a cancel too, with d.cancelled set, so a begun drag can be wound up. The drop
    // came first, while pointerDrag still named the dragged object.
    if (d.dragging && d.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });

    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.down = false;
    // Exits the whole chain up to the root canvas. The slot is freed only afterwards, because the
    // exit handlers still hold a reference to its data.
    EnterExit(d, nullptr);
    s.used = false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == selected_) return;
    GameObject* old = selected_;
    // Set before the calls, so handlers asking for the selection already see the new object.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::WantsTextInput() const {
    // Contains must come first, since CanHandle reads the object itself.
    return selected_ && canvases_.Contains(selected_) && ExecuteEvents::CanHandle<ITextInputHandler>(*selected_);
}

void EventSystem::SubmitText(std::string_view utf8) {
    // Text arrives between frames, after the last frame's destroys: check what is selected first.
    if (selected_ && !canvases_.Contains(selected_)) selected_ = nullptr;
    ExecuteEvents::Execute<ITextInputHandler>(selected_, [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SubmitKey(EditKey key) {
    if (selected_ && !canvases_.Contains(selected_)) selected_ = nullptr;
    ExecuteEvents::Execute<ITextInputHandler>(selected_, [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

}  // namespace eng
