#pragma once
// Private to engine/physics: calls a contact hook on every live component of an object, while the
// object stays active. The components are gathered first (into a buffer per nesting level, kept
// between calls) so a hook may add components, switch objects off or start another move.

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

class HookCaller {
public:
    template <class F>
    void Call(GameObject& object, F&& hook) {
        if (!object.ActiveInHierarchy()) return;
        if (depth_ == buffers_.size()) buffers_.emplace_back();
        std::vector<Component*>& list = buffers_[depth_++];
        list.clear();
        object.GetComponents<Component>(list);
        for (Component* c : list) {
            if (!object.ActiveInHierarchy()) break;
            hook(*c);
        }
        --depth_;
    }

private:
    std::deque<std::vector<Component*>> buffers_;  // deque: growing keeps outer buffers in place
    size_t depth_ = 0;
};

}  // namespace eng
