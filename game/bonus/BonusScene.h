#pragma once
// The bonus floor: reads every layout of the text resource "Data/BonusScene" when it is made (one
// record per line, see BonusLayoutFile) and builds the first; Init builds any other. Building lays,
// in this order, the outer walls, the walls between groups, the floor tiles and one reward object
// per group. A file without a usable line builds nothing (a dev-log error says so). Its parts are
// set before the component is added, so that the floor's own 10 × 10 start is laid first and the
// layout's size wins.

#include <vector>

#include "engine/core/Component.h"
#include "game/bonus/AreaGroups.h"

class AreaPoint;
class SceneBottom;
class SceneBound;
class SceneObstacles;

class BonusScene : public eng::Component {
public:
    static constexpr const char* kLayoutResource = "Data/BonusScene";

    void Awake() override;
    void Init(const AreaGroups& ag);
    bool WantsFrameCalls() const override { return false; }

    SceneObstacles* ObstaclesMgr = nullptr;
    SceneBound* BoundMgr = nullptr;
    SceneBottom* BottomMgr = nullptr;
    ::AreaPoint* AreaPoint = nullptr;
    std::vector<::AreaGroups> AreaGroups;
};
