#pragma once
// Several settings that change together, saved all or nothing: a level result (coins, level and
// the next kind of level) or a purchase (coins and an upgrade level). A kill, a full disk or a
// failed sync in the middle leaves either every old value or every new one, never a mix, so a
// reward cannot be paid twice nor a level skipped.
//
//     eng::SettingsBatch batch;
//     batch.SetInt("PlayerCoin", coins).SetInt("CurrentLevel", level + 1);
//     if (!eng::Settings::Current().WriteBatch(batch)) ...  // not on disk yet: held, retried whole
//
// Entries are applied in the order given; a key given twice keeps its last value. An empty batch
// saves nothing and succeeds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SettingsBatch {
public:
    struct Entry {
        std::string key;
        bool isText = false;
        int32_t integer = 0;
        std::string text;
    };

    SettingsBatch& SetInt(std::string_view key, int32_t value);
    SettingsBatch& SetString(std::string_view key, std::string_view value);

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    // "PlayerCoin, CurrentLevel": the keys, for dev-log lines about the batch.
    std::string Keys() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace eng
