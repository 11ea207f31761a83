#pragma once
// A scene object: a name, a layer (0-31), its own active flag, a transform, ordered children and
// components. It is active in the hierarchy when it and all its ancestors are active. The scene
// owns every object; parents own their children; pointers between objects are plain and stay valid
// until the object is destroyed (at the end of the frame of the Destroy call).
// An object made or moved under one that is about to be destroyed goes with it (IsDestroyed() is
// true at once, and its components are not woken); moved out again before it goes, for instance by
// its parent's OnDestroy, it is saved and comes alive where it lands. An object Destroy was called
// on cannot be moved any more.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable at once across the subtree whose hierarchy state changes.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Finds a direct or deeper child by a '/'-separated path of names, or nullptr.
    GameObject* FindChild(std::string_view path) const;
    // Finds the first descendant (depth first) with this name, or nullptr.
    GameObject* FindDescendant(std::string_view name) const;
    // True from the Destroy call on it or on an ancestor until it is freed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    // Adds a component built from `args`. On an object that is active in the hierarchy its Awake and
    // OnEnable run before this returns, unless the object is being built from a template (then
    // they run when the whole tree is made) or is about to be destroyed (then never, unless a move
    // saves it).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // GetComponent for a kind that tags itself (T::Kind(), see Component::KindTag): no dynamic_cast.
    template <class T> T* GetComponentOfKind() const {
        for (const auto& c : components_)
            if (c->KindTag() == T::Kind() && !c->destroyed_) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents<T>(out);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable over a subtree that just became active in the hierarchy.
    void Activate();
    // Runs OnDisable over a subtree that just left the hierarchy (or, for `tearDown`, that is being
    // destroyed while still active).
    void Deactivate(bool tearDown = false);
    // One activation walk: every object it reaches carries `mark`, so a walk that meets an object
    // again (the children changed under it, or a build touched it twice) passes it by.
    void ActivateWalk(uint32_t mark);
    void DeactivateWalk(uint32_t mark, bool tearDown);
    // Visits each child once even when callbacks add, remove or reorder children meanwhile.
    template <class F> void VisitChildren(uint32_t mark, F&& visit);
    // Recomputes the cached hierarchy flag here and below after a switch or a move.
    void RefreshActiveInHierarchy();
    void MarkDestroyed();
    // Takes back a destruction inherited from a former ancestor (a part destroyed in its own right stays).
    void UnmarkDestroyed();

    Scene& scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // it and every ancestor are active
    bool destroyed_ = false;         // goes at the end of this frame: it or an ancestor was destroyed
    bool destroyAsked_ = false;      // Destroy was called on this object itself
    bool tornDown_ = false;          // its OnDestroy calls have begun
    int destroySlot_ = -1;           // its entry in the scene's list of objects to destroy
    uint32_t visitMark_ = 0;         // the activation walk that last reached it
    uint32_t childrenChanges_ = 0;   // changes whenever a child is added, removed or reordered
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

}  // namespace eng
