#pragma once
// Settings kept in memory only, for tests and for headless runs that must leave no trace. It follows
// the same contract as the SQLite store; tests of callers can also make its writes fail, to see
// what the game does when a value could not be saved.

#include <memory>

#include "engine/io/SettingsStore.h"

namespace eng {

namespace io {
struct StoredValue;
}

class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore();
    ~MemorySettingsStore() override;

    int32_t GetInt(std::string_view key, int32_t def = 0) override;
    bool SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view def = {}) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool WriteBatch(const SettingsBatch& batch) override;

    // While set, every write and delete returns false and changes nothing, like a full disk.
    void FailWrites(bool fail) { failWrites_ = fail; }

private:
    struct Values;
    std::unique_ptr<Values> values_;
    bool failWrites_ = false;
};

}  // namespace eng
