/*
 * Keeps listeners in one shared map by message name and calls them straight from SendMessage. A
 * delegate carries its identity apart from its callable, so that RemoveMsgListener can find it
 * again from a freshly built equal one.
 */
#include "game/flow/MessageMgr.h"

#include "engine/core/ProcessReset.h"

std::unordered_map<std::string, std::vector<MessageMgr::MessageDelegate>> MessageMgr::dicMsgs;

MessageMgr::MessageDelegate::MessageDelegate(void (*fn)(const MessageKeyValue&)) : free_(fn), call_(fn) {}

MessageMgr::MessageDelegate::MessageDelegate(const void* owner, Fn fn, int tag)
    : target_(owner), tag_(tag), call_(std::move(fn)) {}

bool MessageMgr::MessageDelegate::operator==(const MessageDelegate& o) const {
    // call_ takes no part, as two std::function objects cannot be compared.
    return target_ == o.target_ && free_ == o.free_ && tag_ == o.tag_ &&
           std::memcmp(methodBytes_, o.methodBytes_, sizeof(methodBytes_)) == 0;
}

void MessageMgr::AddMsgListener(const std::string& msgType, MessageDelegate hander) {
    eng::ProcessReset::Register(&dicMsgs, [] { dicMsgs.clear(); });
    dicMsgs[msgType].push_back(std::move(hander));
}

void MessageMgr::RemoveMsgListener(const std::string& msgType, const MessageDelegate& hander) {
    auto it = dicMsgs.find(msgType);
    if (it == dicMsgs.end()) return;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (*r == hander) {
            // A reverse iterator's base() is one past its element, hence the step first: for a
            // match at index 2, r.base() is index 3 and next(r).base() is index 2.
            list.erase(std::next(r).base());
            return;
        }
    }
}

void MessageMgr::RemoveAllMsgListener() { dicMsgs.clear(); }

void MessageMgr::SendMessage(const std::string& msgType, const MessageKeyValue& kv) {
    auto it = dicMsgs.find(msgType);
    if (it == dicMsgs.end() || it->second.empty()) return;
    // The list as it stands when the message is sent: a listener that adds or removes listeners
    // changes the next send, not this one.
    const std::vector<MessageDelegate> listeners = it->second;
    // A listener removed during this send is still called, so its target must outlive the send.
    for (const MessageDelegate& listener : listeners) listener(kv);
}
