#pragma once
// Settings kept in memory only, for tests and for headless runs that must leave no trace. It follows
// the same contract as the SQLite store, hand-edited values included; tests of callers can also
// make its writes fail, to see what the game does when a value could not be saved.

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
    bool HasUnsavedProgress() const override { return unsaved_; }
    bool IsReadOnly() const override { return false; }
    bool Flush() override;

    // While set, every write and delete returns false, like a full disk: the values are held as
    // unsaved progress (reads return them) until a write or Flush() after the fault is cleared.
    void FailWrites(bool fail) { failWrites_ = fail; }

private:
    // The write has been made in memory; it counts as kept unless writes fail.
    bool Kept();

    struct Values;
    std::unique_ptr<Values> values_;
    bool failWrites_ = false;
    bool unsaved_ = false;
};

}  // namespace eng
