/*
 * Lays a grid of reusable tiles and shifts their parent to centre it. SetBottoms hides every tile,
 * then shows and places the ones the layout needs; SetBottomOffset must be given the same size, or
 * the grid ends up off centre.
 */
#include "game/scene/SceneBottom.h"

#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void SceneBottom::OnEnable() {
    SetBottoms(10, 10);
    SetBottomOffset(10, 10);
}

void SceneBottom::SetSceneBottom(int32_t w, int32_t h) {
    SetBottoms(w, h);
    SetBottomOffset(w, h);
}

void SceneBottom::SetBottoms(int32_t w, int32_t h) {
    // Destroyed tiles go first, because the next loop calls through every remaining reference. A
    // width or height of 0 then leaves everything hidden.
    std::erase_if(Bottoms, [](const ObjectRef& tile) { return !tile; });
    for (eng::GameObject* tile : Bottoms) tile->SetActive(false);
    eng::GameObject* content = BottomContent;
    eng::GameObject* clone = BottomClone;
    if (!content || !clone) {
        eng::DevLog::Error("scene", GetGameObject().Name() + ": SceneBottom." +
                                        (content ? "BottomClone" : "BottomContent") +
                                        " is not set; no ground laid");
        return;
    }
    for (int32_t i = 0; i < w; ++i) {
        for (int32_t j = 0; j < h; ++j) {
            // Tiles are numbered along y first: with h = 2, cell (1, 1) is tile 3. A different h
            // therefore gives the same tile another cell, which is why each one is placed again.
            const size_t k = static_cast<size_t>(i) * static_cast<size_t>(h) + static_cast<size_t>(j);
            if (k >= Bottoms.size()) {
                eng::GameObject* tile = GetScene().Instantiate(clone->Name(), content);
                if (!tile) {
                    eng::DevLog::Error("scene", GetGameObject().Name() + ": SceneBottom.BottomClone \"" +
                                                    clone->Name() + "\" is not a registered template");
                    return;
                }
                // k rises by one per cell, so a missing tile is always the next index and
                // Bottoms[k] exists after this push.
                Bottoms.push_back(tile);
            }
            SetItemPos(*Bottoms[k], i, j);
        }
    }
}

void SceneBottom::SetBottomOffset(int32_t w, int32_t h) {
    eng::GameObject* content = BottomContent;
    if (!content) return;
    // A 10 × 10 layout moves the content to (-4.5, 0, 4.5), half the distance between the first
    // and last tile centres.
    content->GetTransform().SetLocalPosition(
        {-static_cast<float>(w - 1) / 2.0f, 0, static_cast<float>(h - 1) / 2.0f});
}

void SceneBottom::SetItemPos(eng::GameObject& tile, int32_t x, int32_t y) {
    tile.GetTransform().SetLocalPosition({static_cast<float>(x), -static_cast<float>(y), 0});
    tile.SetActive(true);
}
