#include "game/ui/UIComponentBase.h"

void UIComponentBase::SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    MessageMgr::SendMessage(msgType, MessageKeyValue{.key = msgKey, .value = std::move(msgValue)});
}

void UIComponentBase::ReceiveMsg(const std::string& msgType, MessageMgr::MessageDelegate receiveAct) {
    MessageMgr::AddMsgListener(msgType, std::move(receiveAct));
}
