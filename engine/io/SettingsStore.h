#pragma once
// The saved key-value settings: 32-bit signed integers and strings by key, with a default for keys
// that have never been written. Everything the game remembers between runs goes through this.
//
// Contract for every store:
// - A read returns what the game holds: the last value written, whether or not it reached the disk
//   yet, or `def` when the key is absent or holds a value that cannot be read as asked (see
//   StoredValue.h for hand-edited values: out-of-range integers and numeric text still read).
// - A write returns true only once the value is kept (for a durable store: committed to disk).
//   When it cannot be kept now (disk full, read-only, locked, I/O error) the store holds it in
//   memory as unsaved progress, reads return it, the write returns false, and the store tries again
//   at the next write and on Retry(); nothing is claimed as saved that is not.
// - A batch write (SettingsBatch) reaches the disk whole or not at all. Retries write everything
//   unsaved in one transaction, so the file only ever moves from one state the game held to a
//   later one.
// - Stores belong to the main thread; none of them locks, and no call waits on the disk for more
//   than a few milliseconds once the store is open.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/SettingsBatch.h"

namespace eng {

class SettingsStore {
public:
    // Real seconds between two tries at saving unsaved progress.
    static constexpr float kRetrySeconds = 2;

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

    // True while the store holds values that are not kept yet.
    virtual bool HasUnsavedProgress() const = 0;
    // True while the store cannot write at all (its file opened for reading only, or not at all),
    // so even what the game does next will not be kept until a retry gets the file back.
    virtual bool IsReadOnly() const = 0;
    // Tries at once to keep everything unsaved; true when nothing is left unsaved.
    virtual bool Flush() = 0;

    // For the frame loop, every frame, with the frame's real seconds: once kRetrySeconds have
    // passed with progress unsaved (or the store read-only), tries Flush(). Otherwise does nothing.
    void Retry(float realSeconds) {
        if (!HasUnsavedProgress() && !IsReadOnly()) {
            sinceRetry_ = 0;
            return;
        }
        sinceRetry_ += realSeconds;
        if (sinceRetry_ < kRetrySeconds) return;
        sinceRetry_ = 0;
        Flush();
    }

private:
    float sinceRetry_ = 0;
};

}  // namespace eng
