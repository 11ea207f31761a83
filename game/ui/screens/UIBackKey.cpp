/*
 * Polls the back button on every update and answers a press according to the panel on top.
 */
#include "game/ui/screens/UIBackKey.h"

#include "engine/core/Scene.h"
#include "engine/platform/BackButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"
#include "game/ui/screens/UIPlay.h"

void UIBackKey::Update() {
    eng::BackButton& back = GetScene().System<eng::BackButton>();
    if (!back.TakePress()) return;
    const std::string top = UIManager::TopUI();
    if (top == UITagType::UIPlay) {
        auto found = UIManager::UIs.find(UITagType::UIPlay);
        auto* play = found == UIManager::UIs.end() ? nullptr : dynamic_cast<UIPlay*>(found->second.get());
        if (play && play->HomtBtn) play->OnClick(*play->HomtBtn);
    } else if (top == UITagType::UIStart) {
        back.LeaveApp();
    }
}
