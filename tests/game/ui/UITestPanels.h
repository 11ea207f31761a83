#pragma once
// Test panels for the panel manager: each records its life-cycle calls as "<tag>.<call>", builds
// itself from its layout file by the screens' recipe and counts clicks on its "Button" part. A test
// can hang an action on any call (on["OnDestroy"]), run after the panel has done its own work.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIEventManager.h"

namespace uitest {

inline std::vector<std::string> panelLog;

class RecordingPanel : public UIBase {
public:
    explicit RecordingPanel(UILayer layer) : layer_(layer) {}

    void OnCreate(const std::string& UITag) override {
        tag_ = UITag;
        Note("OnCreate");
        UIObjects = UsePanelTemplate(UITag);
        SetPanelLayer(layer_);
        Button = &BindPart(UIObjects, "Button");
        Label = &BindPart<eng::Text>(UIObjects, "Label", "text");
        UIEventManager::Get(*Button).OnClick = [this](eng::GameObject& go) { OnClick(go); };
        ReceiveMessage();
    }
    void FrameTick() override {
        ++frameTicks;
        if (onFrameTick) onFrameTick();
    }
    void PhysicsTick() override { ++physicsTicks; }
    void OnShow() override {
        Note("OnShow");
        ThisPanel()->SetActive(true);
        Run("OnShow");
    }
    void OnFocused() override {
        Note("OnFocused");
        OnComponentsFocused(UIComponents);
        Run("OnFocused");
    }
    void OnRefocused() override {
        Note("OnRefocused");
        OnComponentsRefocused(UIComponents);
        Run("OnRefocused");
    }
    void OnLostFocus() override {
        Note("OnLostFocus");
        Run("OnLostFocus");
    }
    void OnHide() override {
        Note("OnHide");
        ThisPanel()->SetActive(false);
        Run("OnHide");
    }
    void OnDestroy() override {
        Note("OnDestroy");
        ThisPanel()->GetScene().Destroy(*ThisPanel());
        Run("OnDestroy");
    }

    void OnClick(eng::GameObject& go) {
        if (go.Name() == Button->Name()) ++clicks;
    }
    // Sends on the bus the way the game's panels do.
    void Send(const std::string& type, const std::string& key) { SendMsg(type, key, 7); }

    UIObjectMap UIObjects;
    std::vector<std::unique_ptr<UIComponentBase>> UIComponents;
    eng::GameObject* Button = nullptr;
    eng::Text* Label = nullptr;
    int clicks = 0;
    int frameTicks = 0;
    int physicsTicks = 0;
    std::vector<std::string> heard;
    std::function<void()> onFrameTick;
    std::unordered_map<std::string, std::function<void()>> on;

protected:
    void ReceiveMessage() override {
        ReceiveMsg("Upgrade", MessageMgr::MessageDelegate(this, &RecordingPanel::OnUpgrade));
    }

private:
    // Shows what it heard on its label, as the start screen shows the coins.
    void OnUpgrade(const MessageKeyValue& kv) {
        heard.push_back(kv.key);
        Label->text = kv.key;
    }
    void Note(const char* call) { panelLog.push_back(tag_ + "." + call); }
    void Run(const std::string& call) {
        auto it = on.find(call);
        if (it == on.end() || !it->second) return;
        const std::function<void()> act = it->second;  // the action may replace itself
        act();
    }
    UILayer layer_;
    std::string tag_;
};

}  // namespace uitest
