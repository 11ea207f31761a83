#pragma once
// The pointer events a component can take: it implements the interface of each event it wants
// and the event system calls it when the object (or, for press, click, drag and drop, the nearest
// ancestor with such a handler) is concerned. Only components that are active and enabled are
// called. All calls happen in the scene's input step, before Update.
//
//   enter / exit    the pointer comes over an element or leaves it (each ancestor of the element
//                   under the pointer is "over" too, and hears enter and exit for itself)
//   down / up       the pointer goes down on the element, and later comes up (up goes to the one
//                   that took the down, wherever the pointer is then)
//   click           down and up on the same element, without a drag taking it over in between
//   begin drag / drag / end drag
//                   the pointer moves more than the drag threshold while down; the drag events go
//                   to the element it went down on, even once it leaves it; end drag on release
//   drop            released during a drag over this element
//   select / deselect, text input
//                   the selected object (an input field selects itself when clicked; a press on
//                   anything else deselects it) hears typed text and editing keys

#include <string_view>

namespace eng {

class PointerEventData;

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

enum class EditKey { Backspace, Submit };

class ITextInputHandler : public virtual IEventSystemHandler {
public:
    // `utf8` is what the player typed (one or more characters).
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnEditKey(EditKey key) = 0;
};

}  // namespace eng
