#pragma once
// Settings kept in one SQLite table, the game's saved state on disk.
//
// Every write is its own transaction, committed (WAL journal, synchronous=FULL, so synced to the
// disk) before the call returns true; a kill or power cut at any moment leaves either the old or
// the new value. A batch (SettingsBatch) is one transaction for all its keys, so the same holds
// for the batch as a whole. Reads are served from an image of the table in memory that is updated
// only after a commit succeeds, so a value that failed to save is never read back as if it had.
//
// Opening checks the file (quick_check). A file that is not a database, is corrupt or holds a table
// of another shape is moved aside together with its -wal and -shm files (renamed to
// "<file>.corrupt-<date>-<time>", never deleted), the dev log says so, and a fresh database starts
// from defaults. A file that cannot be opened at all (missing folder, I/O error, locked) leaves the
// store closed: reads serve defaults and every write returns false.
//
// One store per file per process: the image does not see writes made through another connection.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/SettingsStore.h"

namespace eng {

struct SqliteSettingsDef {
    std::filesystem::path file;
    // A registered SQLite VFS to open the file through, empty for the platform's own. Tests open
    // through one that injects I/O faults.
    std::string vfs;
    // Caps the database size in pages (0: no cap of ours). Tests use it to fill the "disk".
    int maxPageCount = 0;
};

class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(std::filesystem::path file);
    explicit SqliteSettingsStore(SqliteSettingsDef def);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t def = 0) override;
    bool SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view def = {}) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool WriteBatch(const SettingsBatch& batch) override;

    const std::filesystem::path& File() const;
    // False when no database could be opened: reads serve defaults and writes fail.
    bool IsOpen() const;
    // Where an unreadable file found at open was moved, empty when none was.
    const std::filesystem::path& MovedAsideTo() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
