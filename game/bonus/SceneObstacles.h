#pragma once
// The walls between the groups of a bonus layout: one wall on every edge between a cell of a group
// and a neighbouring cell of the grid outside that group (in another group or in none). Walls across
// the floor's depth (up/down neighbours) are copies of Obstacle_Ver, walls between side-by-side cells
// copies of Obstacle_Hor; each stands 0.18 above the container, half a cell from its cell's centre.
// Both sides of an edge make the same key ("x1_y1_x2_y2", the smaller cell first), so ObsDic holds
// one wall per edge. The grid's outer edges get none: the floor's bounds enclose it.
//
// All walls of a layout live under Content, which is centred on the grid. Init throws the previous
// layout's walls away first (their container goes, and nothing keeps pointing at it); so does
// ClearObstacles. Templates are template objects: copies are made from the template registered under
// their names; a missing one is a dev-log error and its walls are left out.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/bonus/AreaGroups.h"
#include "game/core/ObjectRef.h"

namespace eng {
class GameObject;
}

class SceneObstacles : public eng::Component {
public:
    enum class ObstacleType { Up = 0, Down = 1, Left = 2, Right = 3 };

    static constexpr float kWallHeight = 0.18f;

    void Init(const AreaGroups& ag);
    void CreateContent();
    void SetSceneObstacles(const std::vector<PosGroup>& posGroups, int32_t w, int32_t h);
    void SetObstaclesOffset(int32_t w, int32_t h);
    void SetObstacleByGroups(const PosGroup& group, int32_t w, int32_t h);
    void HideAllObstacles();
    void ClearObstacles();

    bool WantsFrameCalls() const override { return false; }

    ObjectRef Obstacle_Ver;
    ObjectRef Obstacle_Hor;
    std::map<std::string, ObjectRef> ObsDic;
    ObjectRef Content;

private:
    void CreateObstacles(CellPos c, ObstacleType type, const std::string& key);
    eng::GameObject* CreateObstacle(CellPos c, ObstacleType type);
};
