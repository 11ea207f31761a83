#pragma once
// The process-wide message bus. A sender publishes a named message carrying a key and a value;
// every listener registered under that name is called at once, inside the send, first registered
// first. Listener lists keep registration order and allow duplicates; removing takes out the last
// registration of that listener. Main thread only.
//
// Listeners are compared the way bound methods are: the same object with the same method (or the
// same free function, or the same owner token for a lambda) is the same listener.

#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/flow/MessageKeyValue.h"

class MessageMgr {
public:
    class MessageDelegate {
    public:
        using Fn = std::function<void(const MessageKeyValue&)>;

        // A free function; its address is its identity.
        MessageDelegate(void (*fn)(const MessageKeyValue&));  // NOLINT: implicit like a method group
        // A method bound to an object; the object and the method are its identity.
        template <class T>
        MessageDelegate(T* target, void (T::*method)(const MessageKeyValue&)) : target_(target) {
            static_assert(sizeof(method) <= sizeof(methodBytes_));
            std::memcpy(methodBytes_, &method, sizeof(method));
            call_ = [target, method](const MessageKeyValue& kv) { (target->*method)(kv); };
        }
        // Any callable; `owner` (not null: give each listener an owner) and `tag`, to tell several of
        // one owner apart, are its identity.
        MessageDelegate(const void* owner, Fn fn, int tag = 0);

        void operator()(const MessageKeyValue& kv) const { call_(kv); }
        bool operator==(const MessageDelegate& o) const;

    private:
        const void* target_ = nullptr;
        unsigned char methodBytes_[2 * sizeof(void*)] = {};
        void (*free_)(const MessageKeyValue&) = nullptr;
        int tag_ = 0;
        Fn call_;
    };

    // Message name -> listeners under it. An entry, once made, stays (possibly empty).
    static std::unordered_map<std::string, std::vector<MessageDelegate>> dicMsgs;

    static void AddMsgListener(const std::string& msgType, MessageDelegate hander);
    static void RemoveMsgListener(const std::string& msgType, const MessageDelegate& hander);
    static void RemoveAllMsgListener();
    static void SendMessage(const std::string& msgType, const MessageKeyValue& kv);
};
