#pragma once
// A clickable element: while interactable, a click on it (or on a child that leaves the click to
// it) calls every listener, in the order they were added. A listener may add or remove listeners;
// that changes the next click, not the current one.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace eng {

class Button : public Component, public IPointerClickHandler {
public:
    using Listener = std::function<void()>;

    bool interactable = true;

    // Returns an id for RemoveListener.
    uint32_t AddListener(Listener listener);
    void RemoveListener(uint32_t id);
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    // Calls the listeners as a click would (when interactable and active).
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    bool WantsFrameCalls() const override { return false; }

private:
    struct Entry {
        uint32_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    uint32_t nextId_ = 1;
};

}  // namespace eng
