/*
 * Prepares the game in two stages: Awake puts the services and upgrade lookups in place, and the
 * first Update sets up the level that relies on them. UpdatedFrame is the latch between the two.
 */
#include "game/flow/AppInit.h"

#include <memory>

#include "game/ai/PlayerBirth.h"
#include "game/flow/PlayManager.h"
#include "game/flow/SavedServicePrefs.h"
#include "game/progress/GameUpgrade.h"
#include "game/services/GameServices.h"
#include "game/services/StatsMgr.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelRegistry.h"
#include "game/ui/UITagType.h"

void AppInit::Awake() {
    UpdatedFrame = 0;
    GameServices::UsePrefs(std::make_unique<SavedServicePrefs>());
    StatsMgr::Instance().StatsInit();
    GameUpgrade::Instance().Init();
    // The readers capture nothing and look GameUpgrade up on each call, so they hold no pointer
    // that could go stale.
    PlayerBirth::SetUpgradeReaders({
        .GetBirthCount = [] { return GameUpgrade::Instance().GetBirthCount(); },
        .GetBirthSpaceTime = [] { return GameUpgrade::Instance().GetBirthSpaceTime(); },
    });
}

void AppInit::Update() {
    if (UpdatedFrame != 0) return;
    FirstFrame();
    UpdatedFrame = 1;
}

void AppInit::FirstFrame() {
    PlayManager::Instance().PlayBySavedKind();
    if (UIPanelRegistry::Has(UITagType::UIPlay)) {
        UIManager::ShowUI(UITagType::UIPlay);
        UIManager::HideUI(UITagType::UIPlay);
    }
}
