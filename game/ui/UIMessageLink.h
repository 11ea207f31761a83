#pragma once
// A panel's or panel component's side of the message bus: sends a key and value as a message, and
// registers listeners that stay on the bus for good (nothing removes them) but fall silent once
// their owner is gone, or once Silence is called (the panel manager does so when it destroys a
// panel, whose scene objects go at the end of that frame), so a destroyed panel is never called.

#include <any>
#include <memory>
#include <string>

#include "game/core/MessageMgr.h"

class UIMessageLink {
public:
    explicit UIMessageLink(const void* owner) : owner_(owner) {}
    UIMessageLink(const UIMessageLink&) = delete;
    UIMessageLink& operator=(const UIMessageLink&) = delete;

    static void Send(const std::string& msgType, const std::string& msgKey, std::any msgValue);
    void Receive(const std::string& msgType, MessageMgr::MessageDelegate receiveAct);
    // From now on the owner's listeners, those added later included, hear nothing.
    void Silence() { alive_.reset(); }

private:
    const void* owner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int listenerCount_ = 0;
};
