/*
 * Hands out ids for click listeners and runs them when a pointer click or a direct Click()
 * arrives.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace eng {

uint32_t Button::AddListener(Listener listener) {
    const uint32_t id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(uint32_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled() || listeners_.empty()) return;
    // The copy keeps the loop valid when a listener edits listeners_.
    const std::vector<Entry> now = listeners_;
    for (const Entry& e : now)
        if (e.fn) e.fn();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace eng
