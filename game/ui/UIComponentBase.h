#pragma once
// The base of a panel's sub-components: a piece of a panel with its own scene objects, focus and
// ticks, driven by the panel that owns it. The game's screens keep a list of them that stays empty;
// the protocol is kept so a screen can grow parts without changing the panel manager.

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/MessageMgr.h"
#include "game/ui/UIMessageLink.h"

namespace eng {
class GameObject;
}

class UIComponentBase {
public:
    virtual ~UIComponentBase() = default;

    eng::GameObject* ThisComponent = nullptr;
    std::unordered_map<std::string, eng::GameObject*> UIObjects;
    bool ComponentState = false;

    virtual void BindComponent(eng::GameObject* Parent, bool IsCreat, eng::GameObject* CurrentComponent) = 0;
    virtual void BindParentUI(std::any ParentUI) = 0;
    virtual void SetComponent(std::vector<std::any> Data) = 0;
    virtual void OnFocused() = 0;
    virtual void OnRefocused() = 0;
    // Only components that answer true hear focus calls.
    virtual bool GetComponentState() = 0;
    virtual void FrameTick() = 0;
    virtual void PhysicsTick() = 0;
    virtual void ShowComponent() = 0;
    virtual void HideComponent() = 0;
    virtual void DestroyComponent() = 0;
    virtual void ReceiveMessage() = 0;

protected:
    virtual void ComponentInfor() = 0;
    virtual void CreatComponent(eng::GameObject* Parent) = 0;
    virtual void GetComponent(eng::GameObject* Parent, eng::GameObject* CurrentComponent) = 0;

    // Sends `msgValue` under key `msgKey` as message `msgType` on the message bus.
    void SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue);
    // Listens for `msgType` on the message bus (for good: listeners are never removed; one whose
    // component is gone hears nothing).
    void ReceiveMsg(const std::string& msgType, MessageMgr::MessageDelegate receiveAct);

private:
    UIMessageLink messages_{this};
};
