/*
 * Loads the layouts once and passes the chosen one to the floor's parts, any of which may be null.
 * The outer walls and floor tiles take only the size, the inner walls and rewards the whole
 * record.
 */
#include "game/bonus/BonusScene.h"

#include "engine/core/DevLog.h"
#include "engine/io/TextResources.h"
#include "game/bonus/AreaPoint.h"
#include "game/bonus/BonusLayoutFile.h"
#include "game/bonus/SceneObstacles.h"
#include "game/scene/SceneBottom.h"
#include "game/scene/SceneBound.h"

void BonusScene::Awake() {
    std::optional<eng::TextResource> file = eng::TextResources::Read(kLayoutResource);
    if (!file) return;
    for (BonusLayoutLine& line : ReadBonusLayouts(file->text, file->name)) AreaGroups.push_back(std::move(line.Layout));
    if (AreaGroups.empty()) {
        eng::DevLog::Error("bonus", file->name + ": no layout to build");
        return;
    }
    Init(AreaGroups.front());
}

// The :: is needed, since inside the class AreaGroups names the member vector.
void BonusScene::Init(const ::AreaGroups& ag) {
    if (BoundMgr) BoundMgr->SetSceneBound(ag.Width, ag.Height);
    if (ObstaclesMgr) ObstaclesMgr->Init(ag);
    if (BottomMgr) BottomMgr->SetSceneBottom(ag.Width, ag.Height);
    if (AreaPoint) AreaPoint->Init(ag);
}
