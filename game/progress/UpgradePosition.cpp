/*
 * Turns the linked object's world position into a canvas position through ToolManager, with z set
 * to 0.
 */
#include "game/progress/UpgradePosition.h"

#include "engine/core/GameObject.h"
#include "game/ui/ToolManager.h"

eng::Vec3 UpgradePosition::UIPosition() const {
    if (!Obj) return eng::Vec3(0);
    const eng::Vec2 p = ToolManager::Instance().WorldPosToRectPosition(Obj->GetTransform().Position());
    return {p.x, p.y, 0};
}
