/*
 * Keeps the list of registered canvases and derives draw order, pointer hits and layout passes
 * from it. Raycast tries the sorting roots from last drawn to first, and RaycastWalk skips a
 * subtree that has a turn of its own. SyncLayout walks down from the root canvases and syncs the
 * marked rects with what lies below them, or every rect it reaches after a canvas was registered
 * or unregistered.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace eng {

CanvasSystem::CanvasSystem(Scene& scene) : scene_(scene) {
    canvases_.reserve(16);
    order_.reserve(16);
}

void CanvasSystem::SetScreenSize(Vec2 pixels) {
    // Raised to one pixel before the comparison, so a repeated zero size does not refit every
    // canvas.
    pixels = glm::max(pixels, Vec2(1));
    if (pixels == screen_) return;
    screen_ = pixels;
    for (Canvas* c : canvases_) c->FitToScreen();
}

void CanvasSystem::Register(Canvas& canvas) {
    layoutAll_ = true;
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    layoutAll_ = true;
    std::erase(canvases_, &canvas);
}

// The result refers to order_, which the next call clears and refills, so it must not be kept
// across calls.
const std::vector<Canvas*>& CanvasSystem::SortingRootsInDrawOrder() {
    order_.clear();
    for (Canvas* c : canvases_)
        if (c->IsSortingRoot()) order_.push_back(c);
    // Insertion sort: a handful of canvases, stable, and no allocation.
    for (size_t i = 1; i < order_.size(); ++i) {
        Canvas* c = order_[i];
        size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                      : a->EnableSequence() < b->EnableSequence();
        };
        // With sorting orders 0, 5, 0 enabled in that sequence, the third canvas moves past the 5
        // and stops behind the first 0.
        while (j > 0 && before(c, order_[j - 1])) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = c;
    }
    return order_;
}

bool CanvasSystem::StartsOwnTurn(const GameObject& object, const Canvas& root) {
    (void)root;
    const Canvas* c = object.GetComponentOfKind<Canvas>();
    // A disabled overriding canvas gets no turn, so RaycastWalk tests its elements with the
    // surrounding canvas.
    return c && c->IsActiveAndEnabled() && c->overrideSorting;
}

UIHit CanvasSystem::RaycastWalk(GameObject& object, Canvas& root, Vec2 screen) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return {};
    // The root is exempt, or an overriding canvas would be refused in its own turn.
    if (&object != &root.GetGameObject() && StartsOwnTurn(object, root)) return {};
    const auto& children = object.Children();
    // Children go before the object's own graphics and the last sibling goes first, the reverse of
    // drawing, so the topmost hit wins.
    for (size_t i = children.size(); i-- > 0;)
        if (UIHit hit = RaycastWalk(*children[i], root, screen)) return hit;
    const auto& components = object.Components();
    for (size_t i = components.size(); i-- > 0;) {
        if (components[i]->KindTag() != Graphic::Kind()) continue;
        auto* g = static_cast<Graphic*>(components[i].get());
        if (g->raycastTarget && g->IsActiveAndEnabled() && g->IsRaycastHit(screen))
            return UIHit{.object = &object, .graphic = g, .canvas = &root};
    }
    return {};
}

UIHit CanvasSystem::Raycast(Vec2 screen) {
    const std::vector<Canvas*>& order = SortingRootsInDrawOrder();
    for (size_t i = order.size(); i-- > 0;) {
        Canvas* root = order[i];
        const GraphicRaycaster* raycaster = root->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->Enabled()) continue;
        if (UIHit hit = RaycastWalk(root->GetGameObject(), *root, screen)) return hit;
    }
    return {};
}

bool CanvasSystem::ContainsWalk(const GameObject& at, const GameObject* object) {
    if (&at == object) return !at.IsDestroyed();
    for (const auto& child : at.Children())
        if (ContainsWalk(*child, object)) return true;
    return false;
}

bool CanvasSystem::Contains(const GameObject* object) const {
    if (!object) return false;
    for (const Canvas* c : canvases_)
        if (c->IsRootCanvas() && ContainsWalk(c->GetGameObject(), object)) return true;
    return false;
}

// Down the marked paths only: a rect marked for layout brings everything below it along.
void CanvasSystem::SyncWalk(GameObject& object, bool force) {
    if (RectTransform* r = object.GetComponentOfKind<RectTransform>()) {
        if (!force && !r->layoutDirty_ && !r->childDirty_) return;
        // A rect with only childDirty_ set leads the way down and is itself neither synced nor
        // counted.
        force = force || r->layoutDirty_;
        if (force) {
            r->Sync();
            ++laidOut_;
        }
        r->layoutDirty_ = r->childDirty_ = false;
    }
    // Objects without a RectTransform are passed through, handing force on unchanged.
    for (const auto& child : object.Children()) SyncWalk(*child, force);
}

void CanvasSystem::SyncLayout() {
    laidOut_ = 0;
    const bool all = layoutAll_;
    layoutAll_ = false;
    for (Canvas* c : canvases_)
        if (c->IsRootCanvas()) SyncWalk(c->GetGameObject(), all);
}

}  // namespace eng
