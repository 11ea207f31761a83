#pragma once
// The scene's UI service: the screen size in pixels (the platform sets it at start and on every
// resize), the canvases that are switched on, the order they are drawn in, and which element is
// under a screen point. The renderer draws with ForEachGraphic; the event system asks Raycast.
//
// Draw order: sorting roots by sortingOrder, lowest first (ties by the order they were switched on);
// inside each, a depth-first walk, parents before children, children in sibling order. Only objects
// active in the hierarchy and enabled graphics take part. Raycasting walks the same order backwards
// and stops at the first enabled graphic with raycastTarget whose rectangle holds the point, on
// canvases that have an enabled GraphicRaycaster: so the topmost element wins, later siblings over
// earlier ones, children over their parents.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Scene;

struct UIHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting root it was found on
    explicit operator bool() const { return object != nullptr; }
};

class CanvasSystem : public SceneSystem {
public:
    static constexpr Vec2 kDefaultScreen{1080, 1920};

    explicit CanvasSystem(Scene& scene);

    // Screen size in pixels; refits every root canvas when it changes.
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return screen_; }

    // The canvases that draw in their own turn, lowest sortingOrder first.
    const std::vector<Canvas*>& SortingRootsInDrawOrder();

    // Calls f(Graphic&, const Canvas& sortingRoot) for every visible graphic in draw order.
    template <class F>
    void ForEachGraphic(F&& f) {
        for (Canvas* root : SortingRootsInDrawOrder()) Walk(root->GetGameObject(), *root, f);
    }

    // The topmost raycast target under `screen` (pixels), or an empty hit.
    UIHit Raycast(Vec2 screen);

    // Whether `object` is (still) a live object inside one of the switched-on canvases. The event
    // system checks what it holds on to with this before using it in a later frame.
    bool Contains(const GameObject* object) const;

    // Brings every element's local position up to date with its parent rectangle (see RectTransform):
    // only the rects marked for layout since the last pass, or all of them after a canvas came or went.
    void SyncLayout();
    // How many rects the last pass laid out (for tests and benchmarks).
    int RectsLaidOutLastPass() const { return laidOut_; }

    void OnInput() override { SyncLayout(); }

private:
    friend class Canvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    uint64_t NextSequence() { return ++sequence_; }

    static bool StartsOwnTurn(const GameObject& object, const Canvas& root);
    template <class F>
    static void Walk(GameObject& object, const Canvas& root, F& f) {
        if (!object.ActiveSelf() || object.IsDestroyed()) return;
        if (&object != &root.GetGameObject() && StartsOwnTurn(object, root)) return;
        for (const auto& c : object.Components())
            if (c->KindTag() == Graphic::Kind()) {
                auto& g = static_cast<Graphic&>(*c);
                if (g.IsActiveAndEnabled()) f(g, root);
            }
        const auto& children = object.Children();
        for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], root, f);
    }
    static UIHit RaycastWalk(GameObject& object, Canvas& root, Vec2 screen);
    void SyncWalk(GameObject& object, bool force);
    static bool ContainsWalk(const GameObject& at, const GameObject* object);

    Scene& scene_;
    Vec2 screen_ = kDefaultScreen;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> order_;
    uint64_t sequence_ = 0;
    bool layoutAll_ = true;  // a canvas came or went: the next pass lays every rect out
    int laidOut_ = 0;
};

}  // namespace eng
