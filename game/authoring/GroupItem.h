#pragma once
// One cell of the layout editor's grid: a click puts it in the editor's current group, and it shows
// that group's id and colour.

#include "engine/core/Component.h"
#include "game/bonus/AreaGroups.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class GroupItem : public eng::Component {
public:
    eng::Text* GroupIdText = nullptr;
    eng::Image* CellImage = nullptr;
    CellPos Pos2D;

    // Cell (x, y) of a new grid: in no group yet.
    void Init(int32_t x, int32_t y);
    // Shows the cell as one of group `id`.
    void ShowGroup(int32_t id);
    void Start() override;
    bool WantsFrameCalls() const override { return false; }
};
