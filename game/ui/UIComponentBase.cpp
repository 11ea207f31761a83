/*
 * Passes a panel part's messages to the message bus, sending statically and listening through its
 * own link.
 */
#include "game/ui/UIComponentBase.h"

void UIComponentBase::SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    UIMessageLink::Send(msgType, msgKey, std::move(msgValue));
}

void UIComponentBase::ReceiveMsg(const std::string& msgType, MessageMgr::MessageDelegate receiveAct) {
    messages_.Receive(msgType, std::move(receiveAct));
}
