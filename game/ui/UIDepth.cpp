/*
 * Applies Order once, at creation, to a canvas or to renderers; a renderer added below the object
 * later keeps its own order.
 */
#include "game/ui/UIDepth.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

void UIDepth::Awake() {
    if (IsUI) {
        // An existing canvas is reused, and a raycaster is added only together with a new one.
        eng::Canvas* canvas = GetComponent<eng::Canvas>();
        if (!canvas) {
            canvas = &GetGameObject().AddComponent<eng::Canvas>();
            GetGameObject().AddComponent<eng::GraphicRaycaster>();
        }
        canvas->sortingOrder = Order;
        if (!canvas->IsRootCanvas()) canvas->overrideSorting = true;
        return;
    }
    std::vector<eng::Renderer*> renderers;
    GetGameObject().GetComponentsInChildren<eng::Renderer>(renderers);
    for (eng::Renderer* r : renderers) r->SetSortingOrder(Order);
}
