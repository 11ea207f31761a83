#pragma once
// The one way buttons get their actions: UIEventManager::Get(part).OnClick = ... . It forwards the
// pointer's click, enter, press and release on its object to the action assigned for each (an
// action takes the object that carries the component); events with no action are ignored.
// Assigning replaces the previous action. OnDrags is kept for callers but never called.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class GameObject;
class PointerEventData;
}  // namespace eng

class UIEventManager : public eng::Component,
                       public eng::IPointerClickHandler,
                       public eng::IPointerEnterHandler,
                       public eng::IPointerUpHandler,
                       public eng::IPointerDownHandler {
public:
    using VoidDelegate = std::function<void(eng::GameObject& Go)>;
    using DragDelegate = std::function<void(eng::GameObject& Go, eng::PointerEventData& eventData)>;

    VoidDelegate OnClick;
    VoidDelegate OnEnter;
    DragDelegate OnDrags;
    VoidDelegate OnUp;
    VoidDelegate OnDown;

    // The UIEventManager on `Go`, added first when it has none.
    static UIEventManager& Get(eng::GameObject& Go);

    void OnPointerClick(eng::PointerEventData& eventData) override;
    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    bool WantsFrameCalls() const override { return false; }

private:
    void Call(const VoidDelegate& action);
};
