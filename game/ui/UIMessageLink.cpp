#include "game/ui/UIMessageLink.h"

void UIMessageLink::Send(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    MessageMgr::SendMessage(msgType, MessageKeyValue{.key = msgKey, .value = std::move(msgValue)});
}

void UIMessageLink::Receive(const std::string& msgType, MessageMgr::MessageDelegate receiveAct) {
    // The bus refuses a listener that calls nothing, with a dev-log line; wrapped, it would not see it.
    if (!receiveAct) {
        MessageMgr::AddMsgListener(msgType, std::move(receiveAct));
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    MessageMgr::AddMsgListener(msgType, MessageMgr::MessageDelegate(
                                            owner_,
                                            [alive, act = std::move(receiveAct)](const MessageKeyValue& kv) {
                                                if (!alive.expired()) act(kv);
                                            },
                                            ++listenerCount_));
}
