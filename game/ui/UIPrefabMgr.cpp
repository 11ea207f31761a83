/*
 * Builds panel trees from layout files under one holder object, indexes them by name and hands
 * each out once. Create builds the trees first and adds the component last, because Awake fills
 * PreLoadUIs from the children it finds at that moment. UIManager::ShowUI asks ContainUITag before
 * it makes a panel.
 */
#include "game/ui/UIPrefabMgr.h"

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UILayout.h"
#include "game/core/GameReset.h"
#include "game/ui/UILayoutKinds.h"

UIPrefabMgr* UIPrefabMgr::instacne_ = nullptr;

void UIPrefabMgr::Awake() {
    instacne_ = this;
    GameReset::Register(&instacne_, [] { instacne_ = nullptr; });
    for (const auto& child : GetGameObject().Children()) {
        if (child->IsDestroyed()) continue;
        if (!PreLoadUIs.emplace(child->Name(), child.get()).second)
            eng::DevLog::Error("ui", "template holder \"" + GetGameObject().Name() + "\": two templates are named \"" +
                                         child->Name() + "\"; the first is kept");
    }
}

void UIPrefabMgr::OnDestroy() {
    // A newer holder may have replaced this one in instacne_; its pointer must survive the older
    // one's end.
    if (instacne_ == this) instacne_ = nullptr;
}

bool UIPrefabMgr::ContainUITag(const std::string& uiTag) const {
    auto it = PreLoadUIs.find(uiTag);
    return it != PreLoadUIs.end() && it->second;
}

eng::GameObject* UIPrefabMgr::UseUIPrefabByTag(const std::string& uiTag) {
    auto it = PreLoadUIs.find(uiTag);
    eng::GameObject* panel = it == PreLoadUIs.end() ? nullptr : it->second.Get();
    // This erase invalidates the iterator, but panel is null here, so the function returns before
    // using it again.
    if (it != PreLoadUIs.end() && !panel) PreLoadUIs.erase(it);  // destroyed while held
    if (!panel) {
        eng::DevLog::Error("ui", "template holder: no template \"" + uiTag + "\" is held");
        return nullptr;
    }
    PreLoadUIs.erase(it);
    panel->SetActive(true);
    return panel;
}

UIPrefabMgr& UIPrefabMgr::Create(eng::Scene& scene, eng::GameObject* parent, const std::vector<std::string>& layoutPaths) {
    UILayoutKinds::EnsureRegistered();
    eng::GameObject& holder = scene.CreateObject("UIPrefabMgr", parent);
    for (const std::string& path : layoutPaths) eng::UILayout::Build(scene, path, &holder, {.inactiveRoot = true});
    return holder.AddComponent<UIPrefabMgr>();
}
