#pragma once
// The saved key-value settings: 32-bit signed integers and strings by key, with a default for keys
// that have never been written. Everything the game remembers between runs goes through this.
//
// Contract for every store:
// - A read returns the stored value, or `def` when the key is absent or holds a value of the other
//   kind or out of range (a bad stored value is reported once in the dev log, never a crash).
// - A write returns true only once the value is kept (for a durable store: committed to disk).
//   When it returns false the old value stays readable, so nothing is claimed as saved that is not.
// - A batch write (SettingsBatch) keeps every value of the batch or none of them: when it returns
//   false every key still reads its old value, here and after a reopen.
// - Stores belong to the main thread; none of them locks.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/SettingsBatch.h"

namespace eng {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t def = 0) = 0;
    virtual bool SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    // True when the key holds a value of either kind.
    virtual bool HasKey(std::string_view key) = 0;
    // Removing an absent key succeeds.
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Saves every entry of `batch` in one transaction; true once all of them are kept.
    virtual bool WriteBatch(const SettingsBatch& batch) = 0;
};

}  // namespace eng
