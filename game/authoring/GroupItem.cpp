/*
 * Passes a click on a grid cell to the GroupMgr and repaints the cell when the click was accepted.
 */
#include "game/authoring/GroupItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/authoring/GroupMgr.h"
#include "game/ui/UIEventManager.h"

// Also clears a cell reused from an earlier grid, which would otherwise keep its old id and
// colour.
void GroupItem::Init(int32_t x, int32_t y) {
    Pos2D = {x, y};
    if (GroupIdText) GroupIdText->GetGameObject().SetActive(false);
    if (CellImage) CellImage->color = GroupMgr::GroupColor(-1);
}

void GroupItem::Start() {
    UIEventManager::Get(GetGameObject()).OnClick = [this](eng::GameObject&) {
        // Looked up at each click, so without an editor the click does nothing.
        GroupMgr* editor = GroupMgr::Instance();
        if (editor && editor->AddGroup(Pos2D)) ShowGroup(editor->CurGroupId());
    };
}

void GroupItem::ShowGroup(int32_t id) {
    if (GroupIdText) {
        GroupIdText->text = std::to_string(id);
        GroupIdText->GetGameObject().SetActive(true);
    }
    if (CellImage) CellImage->color = GroupMgr::GroupColor(id);
}
