/*
 * Collects changes as an ordered list of entries that own copies of their key and text, so the
 * caller's views need not outlive the call; a repeated key adds another entry.
 */
#include "engine/io/SettingsBatch.h"

namespace eng {

SettingsBatch& SettingsBatch::SetInt(std::string_view key, int32_t value) {
    entries_.push_back(Entry{.key = std::string(key), .isText = false, .integer = value});
    return *this;
}

SettingsBatch& SettingsBatch::SetString(std::string_view key, std::string_view value) {
    entries_.push_back(Entry{.key = std::string(key), .isText = true, .text = std::string(value)});
    return *this;
}

std::string SettingsBatch::Keys() const {
    std::string keys;
    for (const Entry& e : entries_) {
        if (!keys.empty()) keys += ", ";
        keys += e.key;
    }
    return keys;
}

}  // namespace eng
