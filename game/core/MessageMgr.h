#pragma once
// The process-wide message bus. A sender publishes a named message carrying a key and a value;
// every listener registered under that name is called at once, inside the send, first registered
// first. Listener lists keep registration order and allow duplicates; removing takes out the last
// registration of that listener. Main thread only.
//
// Listeners are compared the way bound methods are: the same object with the same method (or the
// same free function, or the same owner token for a lambda) is the same listener.
//
// A send calls the listeners registered when it began, less those removed while it runs (a
// listener may free another listener's owner, which takes its listener off as it goes); listeners
// added during a send hear the next one. A listener that calls nothing (an empty function, a null
// function or object) is refused with a dev-log error.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/MessageKeyValue.h"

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
            if (target && method)
                call_ = [target, method](const MessageKeyValue& kv) { (target->*method)(kv); };
        }
        // Any callable; `owner` (not null: give each listener an owner) and `tag`, to tell several of
        // one owner apart, are its identity.
        MessageDelegate(const void* owner, Fn fn, int tag = 0);

        void operator()(const MessageKeyValue& kv) const { call_(kv); }
        // The same listener (the registration it stands for does not count).
        bool operator==(const MessageDelegate& o) const;
        // False for a listener that calls nothing.
        explicit operator bool() const { return static_cast<bool>(call_); }

    private:
        friend class MessageMgr;

        uint64_t registration_ = 0;  // set when added to the bus; each registration has its own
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

private:
    // Whether the registration `registration` is still on the list of `msgType`.
    static bool StillRegistered(const std::string& msgType, uint64_t registration);

    static uint64_t lastRegistration_;
};
