#pragma once
// Private to engine/physics: calls a contact hook on every live component of an object, while the
// object stays active. The components are gathered first (into a buffer per nesting level, kept
// between calls) so a hook may add components, switch objects off or start another move. A unit
// hears of several contacts in a row: the list gathered for the first is used again for the next
// while no component anywhere came or went (Component::LookupGeneration), which is the same list
// a new gathering would give.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

class HookCaller {
public:
    template <class F>
    void Call(GameObject& object, F&& hook) {
        if (!object.ActiveInHierarchy()) return;
        if (depth_ == buffers_.size()) buffers_.push_back(std::make_unique<Buffer>());
        Buffer& b = *buffers_[depth_++];
        if (b.object != &object || b.generation != Component::LookupGeneration()) {
            b.list.clear();
            object.GetComponents<Component>(b.list);
            b.object = &object;
            b.generation = Component::LookupGeneration();
        }
        for (Component* c : b.list) {
            if (!object.ActiveInHierarchy()) break;
            hook(*c);
        }
        --depth_;
    }

private:
    struct Buffer {
        std::vector<Component*> list;
        const GameObject* object = nullptr;  // whose components the list holds
        uint64_t generation = 0;             // the lookup generation it was gathered at
    };
    std::vector<std::unique_ptr<Buffer>> buffers_;  // each in place while outer calls use theirs
    size_t depth_ = 0;
};

}  // namespace eng
