#pragma once
// The payload of one message on the bus: what the message is about, and optional extra data
// (every message the game sends today carries none).

#include <any>
#include <string>

struct MessageKeyValue {
    std::string key;
    std::any value;
};
