#include "game/ui/UIComponentBase.h"

void UIComponentBase::SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    MessageMgr::SendMessage(msgType, MessageKeyValue{.key = msgKey, .value = std::move(msgValue)});
}

void UIComponentBase::ReceiveMsg(const std::string& msgType, MessageMgr::MessageDelegate receiveAct) {
    std::weak_ptr<bool> alive = alive_;
    MessageMgr::AddMsgListener(msgType, MessageMgr::MessageDelegate(
                                            this,
                                            [alive, act = std::move(receiveAct)](const MessageKeyValue& kv) {
                                                if (!alive.expired()) act(kv);
                                            },
                                            ++listenerCount_));
}
