#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <unordered_map>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameReset.h"
#include "game/ui/UIPanelRegistry.h"
#include "game/ui/UIPrefabMgr.h"

namespace {

constexpr std::string_view kTag = "ui";

// A panel in the middle of being hidden or destroyed. Its own callbacks (and those of the panels
// they touch) may call the manager about it again; these flags say what is under way, so that a
// panel is never hidden inside its own hiding, never called after its OnDestroy, and hears
// OnLostFocus once however its closing came about.
struct Closing {
    bool hiding = false;
    bool destroying = false;
    bool unfocused = false;  // its OnLostFocus for this closing has been called
};
std::unordered_map<std::string, Closing> closing;

bool IsClosing(const std::string& tag, bool Closing::*flag) {
    auto it = closing.find(tag);
    return it != closing.end() && it->second.*flag;
}

// Sets one flag of a closing panel for the length of a call, unless an outer call has set it.
class ClosingFlag {
public:
    ClosingFlag(const std::string& tag, bool Closing::*flag) : tag_(tag), flag_(flag) {
        Closing& c = closing[tag];
        set_ = !(c.*flag);
        c.*flag = true;
    }
    ~ClosingFlag() {
        if (!set_) return;
        auto it = closing.find(tag_);
        if (it == closing.end()) return;
        it->second.*flag_ = false;
        if (!it->second.hiding && !it->second.destroying && !it->second.unfocused) closing.erase(it);
    }
    ClosingFlag(const ClosingFlag&) = delete;
    ClosingFlag& operator=(const ClosingFlag&) = delete;

private:
    std::string tag_;
    bool Closing::*flag_;
    bool set_ = false;
};

// Whether `tag` is still registered with this very panel: a callback may have destroyed it.
bool StillRegistered(const std::string& tag, const UIBase* panel) {
    auto it = UIManager::UIs.find(tag);
    return it != UIManager::UIs.end() && it->second.get() == panel;
}

}  // namespace

eng::GameObject* UIManager::Canvas = nullptr;
eng::Camera* UIManager::UICamera = nullptr;
std::vector<std::string> UIManager::UITags;
std::unordered_map<std::string, std::unique_ptr<UIBase>> UIManager::UIs;
std::unordered_map<std::string, bool> UIManager::UIState;
std::vector<std::string> UIManager::UIStack;
std::vector<std::unique_ptr<UIBase>> UIManager::retired_;

void UIManager::RegisterReset() {
    GameReset::Register(&UIs, [] {
        Canvas = nullptr;
        UICamera = nullptr;
        UITags.clear();
        UIs.clear();
        UIState.clear();
        UIStack.clear();
        retired_.clear();
        closing.clear();
    });
}

void UIManager::ShowUI(const std::string& UITag) {
    RegisterReset();
    if (IsClosing(UITag, &Closing::destroying)) {
        eng::DevLog::Warn(kTag, "ShowUI(\"" + UITag + "\"): the panel is being destroyed; not shown");
        return;
    }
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
    UIBase* panel = UIs.at(UITag).get();
    SetUILayer(UITag);
    if (!UIState.at(UITag)) {
        panel->OnShow();
        // Destroyed by its own OnShow: nothing is left to show or focus.
        if (!StillRegistered(UITag, panel)) return;
    }
    UIState.at(UITag) = true;
    panel->OnFocused();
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
    if (ui == UIs.end() || !UIState.at(UITag)) return;
    // Hiding it again from its own callbacks, or while it is being destroyed, changes nothing.
    if (IsClosing(UITag, &Closing::hiding) || IsClosing(UITag, &Closing::destroying)) return;
    UIBase* panel = ui->second.get();
    {
        const ClosingFlag hiding(UITag, &Closing::hiding);
        const ClosingFlag unfocused(UITag, &Closing::unfocused);
        panel->OnLostFocus();
        if (!StillRegistered(UITag, panel)) return;  // destroyed meanwhile, refocus included
        panel->OnHide();
        if (!StillRegistered(UITag, panel)) return;
    }
    UIState.at(UITag) = false;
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
    // By index, re-reading the length, and finding the place again after each panel: its callbacks
    // may show, hide or destroy panels.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(UITags.size()); ++i) {
        const std::string tag = UITags[static_cast<size_t>(i)];
        HideOne(tag);
        const auto at = std::find(UITags.begin(), UITags.end(), tag);
        if (at != UITags.end())
            i = at - UITags.begin();
        else
            --i;  // destroyed: the next panel has moved into its place
    }
}

void UIManager::HideOne(const std::string& tag) {
    auto ui = UIs.find(tag);
    if (ui == UIs.end()) return;
    UIBase* panel = ui->second.get();
    // A panel being hidden or destroyed already finishes that itself, without more calls.
    if (!IsClosing(tag, &Closing::hiding) && !IsClosing(tag, &Closing::destroying)) {
        const ClosingFlag hiding(tag, &Closing::hiding);
        if (UIState.at(tag)) {
            panel->OnHide();
            if (!StillRegistered(tag, panel)) return;
        }
        if (UIState.at(tag)) {
            const ClosingFlag unfocused(tag, &Closing::unfocused);
            panel->OnLostFocus();
            if (!StillRegistered(tag, panel)) return;
        }
    }
    UIState.at(tag) = false;
}

void UIManager::DestroyUI(const std::string& UITag) {
    auto ui = UIs.find(UITag);
    if (ui == UIs.end()) return;
    if (IsClosing(UITag, &Closing::destroying)) return;  // its own callbacks destroying it again
    UIBase* panel = ui->second.get();
    {
        // The panel stays registered, listed and stacked while its callbacks run: they may open,
        // hide or destroy panels, which walks the stack.
        const ClosingFlag destroying(UITag, &Closing::destroying);
        if (!IsClosing(UITag, &Closing::unfocused)) {
            const ClosingFlag unfocused(UITag, &Closing::unfocused);
            panel->OnLostFocus();
        }
        panel->OnDestroy();
        // Its scene objects go at the end of this frame, the panel itself only at the next tick:
        // from now on it hears no messages.
        panel->messages_.Silence();
    }
    ui = UIs.find(UITag);
    if (ui == UIs.end() || ui->second.get() != panel) return;
    retired_.push_back(std::move(ui->second));
    UIs.erase(ui);
    UIState.erase(UITag);
    std::erase(UITags, UITag);
    std::erase(UIStack, UITag);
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
    // The registry outlives no scene: the game scene's teardown clears it with the rest of the game
    // layer (GameReset), so the panels never outlive the objects they drive.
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
