#pragma once
// Whether a panel is on screen as the player sees it: its root object exists, is active all the
// way up and hangs under a canvas, which is what gets drawn. The panel manager's own note of what
// it showed is not asked, so a panel that never hides (or never shows) is seen as it is.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIManager.h"

namespace dl::test {

inline bool ScreenShown(const std::string& tag) {
    auto panel = UIManager::UIs.find(tag);
    if (panel == UIManager::UIs.end() || !panel->second) return false;
    const eng::GameObject* root = panel->second->ThisPanel();
    if (!root || !root->ActiveInHierarchy()) return false;
    for (const eng::GameObject* o = root; o; o = o->Parent())
        if (o->GetComponent<eng::Canvas>()) return true;
    return false;
}

}  // namespace dl::test
