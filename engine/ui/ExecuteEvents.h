#pragma once
// Delivering an event to the components of an object that handle it (see EventHandlers.h), and
// finding which object handles an event: the first at or above a start object with an active,
// enabled component implementing the handler. The search stops at the root canvas's object, so
// events never leave the UI tree they started in.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

class ExecuteEvents {
public:
    // The next object up the UI tree, or nullptr above the root canvas's object.
    static GameObject* UIParent(const GameObject& object) {
        if (const Canvas* c = object.GetComponent<Canvas>(); c && c->IsRootCanvas()) return nullptr;
        Transform* parent = object.GetTransform().Parent();
        return parent ? &parent->GetGameObject() : nullptr;
    }

    template <class H>
    static bool CanHandle(const GameObject& object) {
        if (object.IsDestroyed()) return false;
        for (const auto& c : object.Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }

    // Calls `call(H&)` on each active, enabled handler of `target`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target || target->IsDestroyed()) return false;
        bool any = false;
        // By index: a handler may add components.
        for (size_t i = 0; i < target->Components().size(); ++i) {
            Component* c = target->Components()[i].get();
            H* h = dynamic_cast<H*>(c);
            if (!h || !c->IsActiveAndEnabled()) continue;
            any = true;
            call(*h);
        }
        return any;
    }

    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = UIParent(*o))
            if (CanHandle<H>(*o)) return o;
        return nullptr;
    }

    // Delivers to the nearest handler at or above `start`; returns the object that took it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* handler = GetEventHandler<H>(start);
        if (handler) Execute<H>(handler, call);
        return handler;
    }
};

}  // namespace eng
