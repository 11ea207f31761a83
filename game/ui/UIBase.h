#pragma once
// The base of every panel (the start, play, won and failed screens). A panel is a plain object that
// owns a pre-built tree of scene objects (ThisPanel) and is driven by the UIManager through a fixed
// life cycle:
//   OnCreate(tag)  once, right after construction: take the template, bind the parts
//   OnShow         shown again after being hidden (not on the first showing)
//   OnFocused      just shown, or shown again: refresh the content
//   OnRefocused    another panel was closed while this one stays shown
//   OnLostFocus    about to be hidden or destroyed
//   OnHide, OnDestroy
//   FrameTick, PhysicsTick   every frame and every physics step while shown
//
// The helpers below carry out the screens' common recipe: take the template named after the tag,
// put it under the canvas, read its name index, and look its parts up by name, a missing part
// being a UIBindError that names the layout file and the part.

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/MessageMgr.h"
#include "game/ui/UIBindError.h"
#include "game/ui/UIComponentBase.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIMessageLink.h"

using UIObjectMap = std::unordered_map<std::string, eng::GameObject*>;

class UIBase {
public:
    UIBase() = default;
    virtual ~UIBase() = default;
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    eng::GameObject* ThisPanel() const { return thisPanel_; }
    UILayer PanelLayer() const { return panelLayer_; }

    virtual void FrameTick() = 0;
    virtual void PhysicsTick() = 0;
    virtual void OnCreate(const std::string& UITag) = 0;
    virtual void OnShow() = 0;
    virtual void OnFocused() = 0;
    virtual void OnRefocused() = 0;
    virtual void OnLostFocus() = 0;
    virtual void OnHide() = 0;
    virtual void OnDestroy() = 0;

    // Moves the panel's root to position `layer` among its parent's (the canvas's) children; later
    // children are drawn over earlier ones.
    void SetUILayer(int layer);

protected:
    // Subscribes to the message bus; called by the panel itself at the end of OnCreate.
    virtual void ReceiveMessage() = 0;

    void SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue);
    void ReceiveMsg(const std::string& msgType, MessageMgr::MessageDelegate receiveAct);

    void SetThisPanel(eng::GameObject* panel) { thisPanel_ = panel; }
    void SetPanelLayer(UILayer layer) { panelLayer_ = layer; }

    // The recipe's first steps: ThisPanel := the template named `tag` from the template holder, put
    // under UIManager's canvas keeping its local placement; returns the root's name index. Throws
    // UIBindError when no template of that name is held or the root has no name index.
    UIObjectMap UsePanelTemplate(const std::string& tag);
    // The part `name` of `objects`, or a UIBindError naming the layout file and the part.
    eng::GameObject& BindPart(const UIObjectMap& objects, const std::string& name) const;
    // Component T on part `name`, or a UIBindError naming the file, the part and what is missing.
    template <class T>
    T& BindPart(const UIObjectMap& objects, const std::string& name, const char* what) const {
        eng::GameObject& part = BindPart(objects, name);
        if (T* c = part.GetComponent<T>()) return *c;
        throw UIBindError(bindSource_ + ": part \"" + name + "\" has no " + what);
    }

    // Focus forwarding to sub-components that say they take it.
    static void OnComponentsFocused(const std::vector<std::unique_ptr<UIComponentBase>>& components);
    static void OnComponentsRefocused(const std::vector<std::unique_ptr<UIComponentBase>>& components);

private:
    friend class UIManager;  // silences the panel's listeners when it destroys the panel

    eng::GameObject* thisPanel_ = nullptr;
    UIMessageLink messages_{this};
    UILayer panelLayer_ = UILayer::Lowest;
    std::string bindSource_ = "panel";  // the layout file, for error messages
};
