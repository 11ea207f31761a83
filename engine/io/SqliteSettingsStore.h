#pragma once
// Settings kept in one SQLite table, the game's saved state on disk.
//
// A write is committed (WAL journal, synchronous=FULL, so synced to the disk) before the call
// returns true; a kill or power cut at any moment leaves either the old or the new state. Reads are
// served from an image of the table in memory that holds what the game holds: a write that cannot
// be committed now (disk full, read-only, locked, I/O error) stays in the image as unsaved progress
// and returns false; the next write and every Flush() commit all unsaved values in one transaction,
// so the file moves from one state the game held to a later one, a batch staying whole. A write never
// waits more than a few milliseconds for another program's lock. Closing the store tries once more
// to save what is unsaved, and the dev log says if that fails.
//
// Opening takes "<file>.lock" (an exclusive flock, held for the store's life): a file some other
// store holds, in this process or another, is not touched at all (Access::InUse). It then checks
// the file (quick_check). A file that is not a database, is corrupt or holds a table of another shape
// is moved aside together with its -wal and -shm files (renamed to "<file>.corrupt-<date>-<time>",
// never deleted), the dev log says so, and a fresh database starts from defaults. When the file
// cannot be opened for writing for a reason that says nothing bad about it (read-only file or folder,
// full disk, a lock), it is read read-only and the game plays on from what it holds
// (Access::ReadOnly); each retry tries the writing open again. A file that exists but cannot even be
// read, after retrying for about a second, gives Access::CannotRead, and no defaults are passed off
// as its contents: the apps refuse to play. A file that does not exist and cannot be made plays
// from defaults, read-only. Each of these is said once in the dev log.

#include <filesystem>
#include <functional>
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
    // False for a scratch save that is deleted when its run ends (the headless runner's fresh
    // one): commits are not synced to the disk, which a busy disk makes the slowest part of
    // creating the file. A power cut may lose them; a saved game always syncs.
    bool durable = true;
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

    bool HasUnsavedProgress() const override;
    bool IsReadOnly() const override;
    bool Flush() override;

    enum class Access {
        Writable,    // open for writing
        ReadOnly,    // playing from what the file holds (or from defaults when there is none yet)
        InUse,       // another store, likely another copy of the game, holds the file
        CannotRead,  // the file exists but could not be read
    };
    Access GetAccess() const;

    const std::filesystem::path& File() const;
    // True while the file is open for writing.
    bool IsOpen() const;
    // Where an unreadable file found at open was moved, empty when none was.
    const std::filesystem::path& MovedAsideTo() const;
    // Called with false just before a transaction's COMMIT (what the store holds is about to land)
    // and with true once it reached the disk, before the write that made it returns: everything the
    // store holds is then on the disk. The sim logs each acknowledged write with it.
    void SetCommitListener(std::function<void(bool landed)> listener);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
