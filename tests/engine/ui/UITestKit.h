#pragma once
// Small builders for UI tests: a screen-space canvas, boxes on it, pointer input, and a component
// that records every pointer event it hears.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Screen 1080 × 1920 at scale 1: canvas units from the centre plus (540, 960) are pixels.
inline eng::Vec2 Px(eng::Vec2 canvasPos) { return canvasPos + eng::Vec2(540, 960); }

inline eng::GameObject& MakeCanvas(eng::Scene& s, std::string name = "Canvas", int order = 0, bool raycaster = true) {
    eng::GameObject& o = s.CreateObject(std::move(name));
    o.AddComponent<eng::Canvas>().sortingOrder = order;
    if (raycaster) o.AddComponent<eng::GraphicRaycaster>();
    return o;
}

// A box of `size` whose centre is `pos` canvas units from its parent's centre.
inline eng::GameObject& MakeBox(eng::Scene& s, eng::GameObject& parent, std::string name, eng::Vec2 pos,
                                eng::Vec2 size, bool raycast = true) {
    eng::GameObject& o = s.CreateObject(std::move(name), &parent);
    auto& r = o.AddComponent<eng::RectTransform>();
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    o.AddComponent<eng::Image>().raycastTarget = raycast;
    return o;
}

inline void Push(eng::Scene& s, int id, eng::PointerPhase phase, eng::Vec2 pos) {
    s.System<eng::PointerInput>().Push(eng::PointerEvent{.id = id, .phase = phase, .position = pos});
}

// A finger down and up on the middle of the element as it is laid out now, delivered in the next
// frame.
inline void PushTap(eng::Scene& s, const eng::GameObject& element) {
    s.System<eng::CanvasSystem>().SyncLayout();
    const eng::Vec2 at = element.GetComponent<eng::RectTransform>()->ScreenRect().Center();
    Push(s, 0, eng::PointerPhase::Down, at);
    Push(s, 0, eng::PointerPhase::Up, at);
}

// Records "<object>.<event>" into a shared list.
class EventRecorder : public eng::Component,
                      public eng::IPointerEnterHandler,
                      public eng::IPointerExitHandler,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler,
                      public eng::IPointerClickHandler,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler,
                      public eng::IEndDragHandler,
                      public eng::IDropHandler {
public:
    explicit EventRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(eng::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(eng::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(eng::PointerEventData&) override { Note("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Note("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { Note("begindrag"); }
    void OnDrag(eng::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { Note("enddrag"); }
    void OnDrop(eng::PointerEventData&) override { Note("drop"); }

private:
    void Note(const char* what) { log_.push_back(GetGameObject().Name() + "." + what); }
    std::vector<std::string>& log_;
};

// Only click: so press and drag fall through to whoever else handles them.
class ClickOnly : public eng::Component, public eng::IPointerClickHandler {
public:
    explicit ClickOnly(std::vector<std::string>& log) : log_(log) {}
    void OnPointerClick(eng::PointerEventData&) override { log_.push_back(GetGameObject().Name() + ".click"); }

private:
    std::vector<std::string>& log_;
};

// Press, release and click only, like a button with a press animation.
class PressClick : public eng::Component,
                   public eng::IPointerDownHandler,
                   public eng::IPointerUpHandler,
                   public eng::IPointerClickHandler {
public:
    explicit PressClick(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(eng::PointerEventData&) override { log_.push_back(GetGameObject().Name() + ".down"); }
    void OnPointerUp(eng::PointerEventData&) override { log_.push_back(GetGameObject().Name() + ".up"); }
    void OnPointerClick(eng::PointerEventData&) override { log_.push_back(GetGameObject().Name() + ".click"); }

private:
    std::vector<std::string>& log_;
};

}  // namespace uitest
