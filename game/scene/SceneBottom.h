#pragma once
// The tiled ground: W × H tiles copied from one tile template under a content object that is moved
// to centre the grid. Tiles are made only when a layout needs more than exist, reused by index and
// never destroyed; a smaller layout hides the surplus. A 10 × 10 ground is laid whenever the
// component is enabled.
//
// Tile (x, y) sits at local (x, −y, 0) of the content object; the content object is turned in the
// scene so that its local −y runs along the lane's −z, which puts cell (x, y) of a W × H layout at
// (x − (W − 1)/2, ·, (H − 1)/2 − y) of the ground's root.
//
// BottomClone is a template object: copies are made from the template registered under its name.
// A missing template or content object is a dev-log error naming it, and no tiles are laid; a
// destroyed one counts as missing. A tile that is destroyed (with its content object, say) leaves
// Bottoms at the next layout, already in the frame of its Destroy call, and is made again if that
// layout needs it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/ObjectRef.h"

namespace eng {
class GameObject;
}

class SceneBottom : public eng::Component {
public:
    void SetSceneBottom(int32_t w, int32_t h);
    void SetBottoms(int32_t w, int32_t h);
    void SetBottomOffset(int32_t w, int32_t h);
    void SetItemPos(eng::GameObject& tile, int32_t x, int32_t y);

    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }

    ObjectRef BottomClone;
    ObjectRef BottomContent;
    std::vector<ObjectRef> Bottoms;
};
