/*
 * Gives panels their shared steps for taking a template, finding parts and exchanging messages.
 * UsePanelTemplate comes before BindPart: it returns the map that BindPart searches and sets the
 * source name its errors carry. It also sets the root that SetUILayer moves.
 */
#include "game/ui/UIBase.h"

#include "game/ui/UIAnalysis.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPrefabMgr.h"

void UIBase::SetUILayer(int layer) {
    // Without a root the call does nothing.
    if (thisPanel_) thisPanel_->GetTransform().SetSiblingIndex(layer);
}

void UIBase::SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    UIMessageLink::Send(msgType, msgKey, std::move(msgValue));
}

void UIBase::ReceiveMsg(const std::string& msgType, MessageMgr::MessageDelegate receiveAct) {
    messages_.Receive(msgType, std::move(receiveAct));
}

UIObjectMap UIBase::UsePanelTemplate(const std::string& tag) {
    // The tag serves as the source name in errors until the index supplies a layout file; an index
    // with an empty Source leaves the tag in place.
    bindSource_ = tag;
    UIPrefabMgr* holder = UIPrefabMgr::Instacne();
    eng::GameObject* root = holder ? holder->UseUIPrefabByTag(tag) : nullptr;
    if (!root) throw UIBindError("no template \"" + tag + "\" is held");
    // Stored before the index is checked, so the panel already holds its root if a later step
    // throws.
    thisPanel_ = root;
    eng::Transform* canvas = UIManager::Canvas ? &UIManager::Canvas->GetTransform() : nullptr;
    root->GetTransform().SetParent(canvas, false);
    const UIAnalysis* index = root->GetComponent<UIAnalysis>();
    if (!index) throw UIBindError(tag + ": the panel root has no name index (UIAnalysis)");
    if (!index->Source.empty()) bindSource_ = index->Source;
    return index->PanelAnalysis();
}

eng::GameObject& UIBase::BindPart(const UIObjectMap& objects, const std::string& name) const {
    auto it = objects.find(name);
    // A name mapped to a null object is reported just like an absent one, so the reference
    // returned is to a real object.
    if (it == objects.end() || !it->second)
        throw UIBindError(bindSource_ + ": part \"" + name + "\" is missing from the panel's name index");
    return *it->second;
}

void UIBase::OnComponentsFocused(const std::vector<std::unique_ptr<UIComponentBase>>& components) {
    // Null entries and components whose GetComponentState is false are passed over; the rest are
    // told in list order.
    for (const auto& c : components)
        if (c && c->GetComponentState()) c->OnFocused();
}

void UIBase::OnComponentsRefocused(const std::vector<std::unique_ptr<UIComponentBase>>& components) {
    for (const auto& c : components)
        if (c && c->GetComponentState()) c->OnRefocused();
}
