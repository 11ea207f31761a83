/*
 * Makes one pass of registrations and creates no panel: the layout kinds and the four panel
 * classes are registered without the scene, while the coin and the sprite art are registered
 * against the one passed in.
 */
#include "game/ui/screens/UIScreens.h"

#include "game/art/SpriteArt.h"
#include "game/progress/CoinObj.h"
#include "game/progress/ProgressLayoutKinds.h"
#include "game/ui/UIPanelRegistry.h"
#include "game/ui/UITagType.h"
#include "game/ui/screens/UIFailed.h"
#include "game/ui/screens/UIFinish.h"
#include "game/ui/screens/UIPlay.h"
#include "game/ui/screens/UIStart.h"

void UIScreens::Install(eng::Scene& scene) {
    ProgressLayoutKinds::EnsureRegistered();
    CoinObj::Register(scene);
    SpriteArt::RegisterAll(scene);
    UIPanelRegistry::Register<UIStart>(UITagType::UIStart);
    UIPanelRegistry::Register<UIPlay>(UITagType::UIPlay);
    UIPanelRegistry::Register<UIFinish>(UITagType::UIFinish);
    UIPanelRegistry::Register<UIFailed>(UITagType::UIFailed);
}
