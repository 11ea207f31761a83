#include "game/ui/UIManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/UIPanelRegistry.h"
#include "game/ui/UIPrefabMgr.h"

namespace {
constexpr std::string_view kTag = "ui";
}

eng::GameObject* UIManager::Canvas = nullptr;
eng::Camera* UIManager::UICamera = nullptr;
std::vector<std::string> UIManager::UITags;
std::unordered_map<std::string, std::unique_ptr<UIBase>> UIManager::UIs;
std::unordered_map<std::string, bool> UIManager::UIState;
std::vector<std::string> UIManager::UIStack;
std::vector<std::unique_ptr<UIBase>> UIManager::retired_;

void UIManager::RegisterReset() {
    eng::ProcessReset::Register(&UIs, [] {
        Canvas = nullptr;
        UICamera = nullptr;
        UITags.clear();
        UIs.clear();
        UIState.clear();
        UIStack.clear();
        retired_.clear();
    });
}

void UIManager::ShowUI(const std::string& UITag) {
    RegisterReset();
    if (!UIs.contains(UITag)) {
        if (!UIPanelRegistry::Has(UITag)) {
            eng::DevLog::Error(kTag, "ShowUI(\"" + UITag + "\"): no panel class is registered for this tag");
            return;
        }
        UIPrefabMgr* holder = UIPrefabMgr::Instacne();
        if (!holder || !holder->ContainUITag(UITag)) {
            eng::DevLog::Error(kTag, "ShowUI(\"" + UITag +
                                         "\"): no template of this name is held (handed out already, or never loaded)");
            return;
        }
        std::unique_ptr<UIBase> panel = UIPanelRegistry::Create(UITag);
        if (!panel) {
            eng::DevLog::Error(kTag, "ShowUI(\"" + UITag + "\"): the panel class registered for this tag made nothing");
            return;
        }
        try {
            panel->OnCreate(UITag);
        } catch (const std::exception& e) {
            eng::DevLog::Error(kTag, "ShowUI(\"" + UITag + "\"): " + e.what());
            // The half-made panel goes; its template was handed out and is not held any more.
            if (eng::GameObject* root = panel->ThisPanel()) {
                root->SetActive(false);
                root->GetScene().Destroy(*root);
            }
            return;
        }
        UIs[UITag] = std::move(panel);
        UITags.push_back(UITag);
        UIState[UITag] = true;
    }
    UIBase& panel = *UIs.at(UITag);
    SetUILayer(UITag);
    if (!UIState[UITag]) panel.OnShow();
    UIState[UITag] = true;
    panel.OnFocused();
}

void UIManager::SetUILayer(const std::string& UITag) {
    std::erase(UIStack, UITag);
    const UILayer layer = UIs.at(UITag)->PanelLayer();
    auto at = std::find_if(UIStack.begin(), UIStack.end(),
                           [&](const std::string& t) { return UIs.at(t)->PanelLayer() <= layer; });
    UIStack.insert(at, UITag);
    if (!Canvas) return;
    const int n = Canvas->GetTransform().ChildCount();
    for (size_t j = 0; j < UIStack.size(); ++j) UIs.at(UIStack[j])->SetUILayer(n - 1 - static_cast<int>(j));
}

void UIManager::HideUI(const std::string& UITag) {
    auto ui = UIs.find(UITag);
    if (ui == UIs.end() || !UIState[UITag]) return;
    UIBase& panel = *ui->second;
    panel.OnLostFocus();
    panel.OnHide();
    UIState[UITag] = false;
    std::erase(UIStack, UITag);
    RefocuseOpenedUIByClose();
}

void UIManager::RefocuseOpenedUIByClose() {
    // By index, re-reading the size: a refocused panel may show or hide others.
    for (size_t i = 0; i < UIStack.size(); ++i) {
        auto ui = UIs.find(UIStack[i]);
        if (ui != UIs.end()) ui->second->OnRefocused();
    }
}

void UIManager::HideAll() {
    UIStack.clear();
    for (size_t i = 0; i < UITags.size(); ++i) {
        const std::string tag = UITags[i];
        auto ui = UIs.find(tag);
        if (ui == UIs.end()) continue;
        if (UIState[tag]) ui->second->OnHide();
        if (UIState[tag]) ui->second->OnLostFocus();
        UIState[tag] = false;
    }
}

void UIManager::DestroyUI(const std::string& UITag) {
    auto ui = UIs.find(UITag);
    if (ui == UIs.end()) return;
    std::unique_ptr<UIBase> panel = std::move(ui->second);
    panel->OnLostFocus();
    panel->OnDestroy();
    UIs.erase(UITag);
    UIState.erase(UITag);
    std::erase(UITags, UITag);
    std::erase(UIStack, UITag);
    retired_.push_back(std::move(panel));
    RefocuseOpenedUIByClose();
}

bool UIManager::IsUIActiveByTag(const std::string& uiTag) {
    auto it = UIState.find(uiTag);
    return it != UIState.end() && it->second;
}

std::string UIManager::TopUI() { return UIStack.empty() ? std::string("None") : UIStack.front(); }

void UIManager::Awake() {
    RegisterReset();
    GetScene().GetTime().targetFrameRate = 60;
    GetScene().System<eng::EventSystem>().multiTouchEnabled = MultiTouchEnabled;
    Canvas = Target2DCanvas;
    UICamera = ShowCamera;
    // The engine has one scene for the whole run, so the manager's object survives by itself.
}

void UIManager::Start() {
    if (ShowPreUI) ShowUI("UIStart");
}

void UIManager::Update() {
    retired_.clear();
    // By index, re-reading the length: a panel created during the pass is ticked in it too.
    for (size_t i = 0; i < UITags.size(); ++i) {
        auto state = UIState.find(UITags[i]);
        if (state == UIState.end() || !state->second) continue;
        auto ui = UIs.find(UITags[i]);
        if (ui != UIs.end()) ui->second->FrameTick();
    }
}

void UIManager::FixedUpdate() {
    retired_.clear();
    for (size_t i = 0; i < UITags.size(); ++i) {
        auto state = UIState.find(UITags[i]);
        if (state == UIState.end() || !state->second) continue;
        auto ui = UIs.find(UITags[i]);
        if (ui != UIs.end()) ui->second->PhysicsTick();
    }
}
