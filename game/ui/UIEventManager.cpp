#include "game/ui/UIEventManager.h"

#include "engine/core/GameObject.h"
#include "game/sound/SoundMgr.h"

UIEventManager& UIEventManager::Get(eng::GameObject& Go) {
    if (UIEventManager* existing = Go.GetComponent<UIEventManager>()) return *existing;
    return Go.AddComponent<UIEventManager>();
}

void UIEventManager::Call(const VoidDelegate& action) {
    if (!action) return;
    // A copy: the action may assign a new one to its own field while it runs.
    const VoidDelegate run = action;
    run(GetGameObject());
}

void UIEventManager::OnPointerClick(eng::PointerEventData&) {
    if (!OnClick) return;
    Call(OnClick);
    // After the click's work, so that the sound switch turned on answers with its own tap.
    if (SoundMgr* sound = SoundMgr::Instance()) sound->Play(SoundEffect::Tap);
}
void UIEventManager::OnPointerEnter(eng::PointerEventData&) { Call(OnEnter); }
void UIEventManager::OnPointerUp(eng::PointerEventData&) { Call(OnUp); }
void UIEventManager::OnPointerDown(eng::PointerEventData&) { Call(OnDown); }
