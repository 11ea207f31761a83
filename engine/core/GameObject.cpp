/*
 * Keeps an object's active and destroyed flags in step with its tree and has Scene run the
 * matching component callbacks. A switch first refreshes the cached hierarchy flag over the
 * subtree, then walks it, parents before children, to wake or quiet components. Those callbacks
 * may switch, move or destroy objects, so the walks test the flags again as they go and use marks
 * to pass by children already visited. While the scene is building, waking is handed to
 * Scene::Defer instead.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

// Callbacks follow the hierarchy flag, not the object's own: switching on a child of an inactive
// parent only records activeSelf_, as the hierarchy flag is false before and after.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy_;
    if (!was && now) Activate();
    if (was && !now) Deactivate();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged flag ends the descent, since descendants take nothing else from above.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : children_) c->MarkDestroyed();
}

void GameObject::UnmarkDestroyed() {
    destroyed_ = false;
    // A child destroyed in its own right keeps its whole subtree marked.
    for (auto& c : children_)
        if (!c->destroyAsked_) c->UnmarkDestroyed();
}

// Each step commits to the first undestroyed child of that name, without backtracking: for "A/B"
// with two children named A, only the first is searched for B. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    ++Component::lookupGeneration_;
    c.OnAttached();
    // On an object about to go it never comes alive (unless the object is saved by a move).
    if (!activeInHierarchy_ || destroyed_) return;
    if (scene_.Building()) {
        scene_.Defer(*this);
        return;
    }
    scene_.Awaken(c);
    // Awake may have disabled, destroyed or already enabled the component, or switched the object
    // off, so all of it is tested again.
    if (c.enabled_ && !c.live_ && !c.destroyed_ && activeInHierarchy_) scene_.MakeLive(c);
}

template <class F> void GameObject::VisitChildren(uint32_t mark, F&& visit) {
    uint32_t changes = childrenChanges_;
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject& c = *children_[i];
        if (c.visitMark_ == mark) continue;
        c.visitMark_ = mark;
        visit(c);
        if (childrenChanges_ != changes) {
            // A callback moved children around: look again from the start, passing by those done.
            changes = childrenChanges_;
            // The loop's ++i wraps this round to index 0.
            i = static_cast<size_t>(-1);
        }
    }
}

void GameObject::Activate() { ActivateWalk(scene_.NextVisitMark()); }

void GameObject::ActivateWalk(uint32_t mark) {
    if (destroyed_ || !activeInHierarchy_) return;
    if (scene_.Building()) {
        scene_.Defer(*this);
        return;
    }
    visitMark_ = mark;
    ++scene_.activationVisits_;
    // Indexes, not iterators: Awake and OnEnable may add components and children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        // Awake runs even on a disabled component; only going live needs enabled_. Each component
        // gets both before the next one's Awake.
        if (!c.awoken_) scene_.Awaken(c);
        if (!activeInHierarchy_) return;  // Awake switched the object off again
        if (c.enabled_ && !c.live_ && !c.destroyed_) scene_.MakeLive(c);
        if (!activeInHierarchy_) return;
    }
    VisitChildren(mark, [mark](GameObject& child) {
        if (child.activeSelf_) child.ActivateWalk(mark);
    });
}

void GameObject::Deactivate(bool tearDown) { DeactivateWalk(scene_.NextVisitMark(), tearDown); }

// In a teardown the object can still be active in the hierarchy, so there destroyed_ decides
// whether the walk goes on.
void GameObject::DeactivateWalk(uint32_t mark, bool tearDown) {
    // A callback may have brought this part back meanwhile: switched on again, or saved from the
    // destruction by a move; then it stays as it is.
    auto stillGoing = [&] { return tearDown ? destroyed_ : !activeInHierarchy_; };
    visitMark_ = mark;
    for (size_t i = 0; i < components_.size() && stillGoing(); ++i) {
        Component& c = *components_[i];
        if (c.live_) scene_.MakeUnlive(c);
    }
    if (!stillGoing()) return;
    VisitChildren(mark, [mark, tearDown](GameObject& child) {
        if (child.activeSelf_) child.DeactivateWalk(mark, tearDown);
    });
}

}  // namespace eng
