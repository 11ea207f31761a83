#include "game/core/MessageMgr.h"

#include <algorithm>

#include "engine/core/DevLog.h"
#include "game/core/GameReset.h"

std::unordered_map<std::string, std::vector<MessageMgr::MessageDelegate>> MessageMgr::dicMsgs;
uint64_t MessageMgr::lastRegistration_ = 0;

MessageMgr::MessageDelegate::MessageDelegate(void (*fn)(const MessageKeyValue&)) : free_(fn) {
    if (fn) call_ = fn;
}

MessageMgr::MessageDelegate::MessageDelegate(const void* owner, Fn fn, int tag)
    : target_(owner), tag_(tag), call_(std::move(fn)) {}

bool MessageMgr::MessageDelegate::operator==(const MessageDelegate& o) const {
    return target_ == o.target_ && free_ == o.free_ && tag_ == o.tag_ &&
           std::memcmp(methodBytes_, o.methodBytes_, sizeof(methodBytes_)) == 0;
}

void MessageMgr::AddMsgListener(const std::string& msgType, MessageDelegate hander) {
    GameReset::Register(&dicMsgs, [] { dicMsgs.clear(); });
    if (!hander) {
        // Called, it would throw in the middle of every later send and cut off the listeners after it.
        eng::DevLog::Error("flow",
                           "message bus: a listener of \"" + msgType + "\" that calls nothing was refused");
        return;
    }
    hander.registration_ = ++lastRegistration_;
    dicMsgs[msgType].push_back(std::move(hander));
}

void MessageMgr::RemoveMsgListener(const std::string& msgType, const MessageDelegate& hander) {
    auto it = dicMsgs.find(msgType);
    if (it == dicMsgs.end()) return;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (*r == hander) {
            list.erase(std::next(r).base());
            return;
        }
    }
}

void MessageMgr::RemoveAllMsgListener() { dicMsgs.clear(); }

void MessageMgr::SendMessage(const std::string& msgType, const MessageKeyValue& kv) {
    auto it = dicMsgs.find(msgType);
    if (it == dicMsgs.end() || it->second.empty()) return;
    // The list as it stands when the message is sent: a listener added meanwhile hears the next
    // send. One removed meanwhile is skipped, as its owner may be gone.
    const std::vector<MessageDelegate> listeners = it->second;
    for (const MessageDelegate& listener : listeners)
        if (StillRegistered(msgType, listener.registration_)) listener(kv);
}

bool MessageMgr::StillRegistered(const std::string& msgType, uint64_t registration) {
    // Looked up afresh: a listener may have added names (the map rehashes) or emptied the bus.
    auto it = dicMsgs.find(msgType);
    if (it == dicMsgs.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const MessageDelegate& d) { return d.registration_ == registration; });
}
