#include "game/ui/UIMessageLink.h"

void UIMessageLink::Send(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    MessageMgr::SendMessage(msgType, MessageKeyValue{.key = msgKey, .value = std::move(msgValue)});
}

void UIMessageLink::Receive(const std::string& msgType, MessageMgr::MessageDelegate receiveAct) {
    std::weak_ptr<bool> alive = alive_;
    MessageMgr::AddMsgListener(msgType, MessageMgr::MessageDelegate(
                                            owner_,
                                            [alive, act = std::move(receiveAct)](const MessageKeyValue& kv) {
                                                if (!alive.expired()) act(kv);
                                            },
                                            ++listenerCount_));
}
