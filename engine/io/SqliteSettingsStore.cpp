#include "engine/io/SqliteSettingsStore.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/DevLog.h"
#include "engine/io/StoredValue.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "settings";
// The -wal and -shm files belong to the database: they travel with it when it is moved aside.
constexpr const char* kCompanions[] = {"-wal", "-shm"};
// A write that finds the file locked gives up after this long and stays unsaved: a frame must not
// wait on the disk.
constexpr int kBusyMilliseconds = 5;
// At start-up a file held by another program is tried this many times, this far apart, before
// the store gives up on reading it.
constexpr int kStartTries = 20;
constexpr auto kStartPause = std::chrono::milliseconds(50);

// How an open attempt ended: a good database, a file we must set aside, a file another program
// holds locked, or a failure that says nothing bad about the file (read-only, full disk, missing
// folder, I/O error) and so must not cost the player it.
enum class OpenOutcome { Ready, Unreadable, Busy, Failed };

bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Resets a statement (and drops its bindings) when a step is done with it: a statement left
// stepped holds a read snapshot that keeps the WAL from being checkpointed.
class StepGuard {
public:
    explicit StepGuard(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StepGuard() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Binds `text` as TEXT. SQLite binds a null pointer as NULL, and an empty string_view may carry
// one; the empty key is text like any other.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

std::string Problem(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text = text + ": " + msg;
    }
    return text;
}

// Runs a statement that returns at most one interesting row; `firstValue` gets its first column.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (firstValue && firstValue->empty()) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One stored cell as the image holds it. A real number with nothing after the point is the whole
// number a hand edit meant; anything else the store never writes keeps a description.
io::StoredValue CellValue(sqlite3_stmt* select, int column) {
    io::StoredValue value;
    switch (sqlite3_column_type(select, column)) {
        case SQLITE_INTEGER:
            value.integer = sqlite3_column_int64(select, column);
            break;
        case SQLITE_TEXT:
            value.kind = io::StoredValue::Kind::Text;
            value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                              static_cast<size_t>(sqlite3_column_bytes(select, column)));
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(select, column);
            if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.2e18) {
                value.integer = static_cast<int64_t>(real);
                break;
            }
            value.kind = io::StoredValue::Kind::Other;
            value.text = "a real number (" + std::to_string(real) + ")";
            break;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(select, column));
            const int n = sqlite3_column_bytes(select, column);
            value.kind = io::StoredValue::Kind::Other;
            value.text = "binary data (x'";
            static const char hex[] = "0123456789abcdef";
            for (int i = 0; i < n && i < 64; ++i) {
                value.text += hex[bytes[i] >> 4];
                value.text += hex[bytes[i] & 15];
            }
            value.text += n > 64 ? "...')" : "')";
            break;
        }
        default:
            value.kind = io::StoredValue::Kind::Other;
            value.text = "null";
            break;
    }
    return value;
}

// Reads the whole settings table into `out`; a database without the table reads as empty.
int LoadImage(sqlite3* db, io::StoredValues& out) {
    std::string tables;
    int rc = Exec(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", &tables);
    if (rc != SQLITE_OK || tables == "0") return rc;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
    // A settings table of another shape is as unreadable to us as a corrupt one.
    if ((rc & 0xff) == SQLITE_ERROR) return SQLITE_CORRUPT;
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!text) continue;
        std::string key(text, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        out.insert_or_assign(std::move(key), CellValue(select, 1));
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// "file:" URI of `file` opened immutable: for a file in a folder we cannot write, where SQLite
// could not make the -shm index a WAL database needs even to be read.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

struct SqliteSettingsStore::Impl {
    SqliteSettingsDef def;
    std::string where;  // the file, as dev-log lines name it
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    io::StoredValues image;  // what the game holds: the file plus everything unsaved
    // What the file does not hold yet, in the order of keys: a value to write, or nullopt for a
    // removal; `clearAll` first removes every key.
    std::map<std::string, std::optional<io::StoredValue>, std::less<>> unsaved;
    bool clearAll = false;
    bool failing = false;  // the last try at saving failed (the dev log has been told)
    SqliteSettingsStore::Access access = SqliteSettingsStore::Access::ReadOnly;
    int lockFd = -1;
    fs::path movedAside;
    std::function<void(bool landed)> committed;

    ~Impl() {
        CloseDb();
        if (lockFd >= 0) ::close(lockFd);
    }

    void CloseDb() {
        for (sqlite3_stmt** stmt : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // The owner's lock on "<file>.lock", held for the store's life so that two copies of the game
    // never write over each other's progress. flock, not fcntl: SQLite's own locks on the database
    // are fcntl locks, which any close of that file by this process would drop.
    enum class Lock { Held, InUse, Unavailable };
    Lock TakeLock() {
        if (lockFd >= 0) return Lock::Held;
        const fs::path lock = WithSuffix(def.file, ".lock");
        int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Lock::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            return err == EWOULDBLOCK ? Lock::InUse : Lock::Unavailable;
        }
        lockFd = fd;
        return Lock::Held;
    }

    OpenOutcome Fail(int rc, std::string_view step, std::string& why) {
        why = std::string(step) + ": " + Problem(db, rc);
        OpenOutcome outcome = IsUnreadable(rc) ? OpenOutcome::Unreadable
                              : IsBusy(rc)     ? OpenOutcome::Busy
                                               : OpenOutcome::Failed;
        CloseDb();
        return outcome;
    }

    // Opens the file for writing. `load`: the image is read from it (at start-up); otherwise the
    // image already holds what the game holds and the file only needs to take the unsaved values.
    OpenOutcome TryOpen(bool load, std::string& why) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(def.file.c_str(), &db, flags, def.vfs.empty() ? nullptr : def.vfs.c_str());
        if (rc != SQLITE_OK) return Fail(rc, "open", why);
        // SQLite quietly opens a write-protected file for reading only; that is no place to save.
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "open: the file is read-only";
            CloseDb();
            return OpenOutcome::Failed;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyMilliseconds);
        // Until the file has passed its checks, closing must not checkpoint or delete the -wal:
        // it may hold the newest saves of a file we are about to set aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Per connection, so set on every open. NORMAL would lose writes already acknowledged to
        // the game on a power cut; FULL syncs the WAL on each commit. A scratch save never syncs.
        if ((rc = Exec(db, def.durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF")) != SQLITE_OK)
            return Fail(rc, "synchronous", why);
        if (def.maxPageCount > 0) {
            std::string sql = "PRAGMA max_page_count=" + std::to_string(def.maxPageCount);
            if ((rc = Exec(db, sql.c_str())) != SQLITE_OK) return Fail(rc, "max_page_count", why);
        }

        // The checks only read, so a file that fails them is set aside as it was found.
        std::string check;
        if ((rc = Exec(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return Fail(rc, "quick_check", why);
        if (check != "ok") {
            why = "quick_check: " + check;
            CloseDb();
            return OpenOutcome::Unreadable;
        }
        io::StoredValues found;
        if ((rc = LoadImage(db, found)) != SQLITE_OK) return Fail(rc, "read", why);

        std::string mode;
        if ((rc = Exec(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
            return Fail(rc, "journal mode", why);
        if (mode != "wal")
            DevLog::Warn(kTag,
                         where + ": journal mode is " + mode + ", not wal; writes stay atomic but slower");
        rc = Exec(db,
                  "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        if (rc != SQLITE_OK) return Fail(rc, "create table", why);

        auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
            return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        };
        const char* upsertSql =
            "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
            "excluded.value";
        if ((rc = prepare(upsertSql, &upsert)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM settings WHERE key = ?1", &remove)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM settings", &removeAll)) != SQLITE_OK)
            return Fail(rc, "prepare", why);
        // A good file checkpoints its log into itself on close, as usual.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (load) image = std::move(found);
        return OpenOutcome::Ready;
    }

    // Reads what the file holds without writing to it: read-only first, then immutable for a
    // folder where not even the read index can be made. Busy when another program holds the file.
    OpenOutcome LoadReadOnly(std::string& why) {
        int rc = SQLITE_CANTOPEN;
        for (bool immutable : {false, true}) {
            sqlite3* ro = nullptr;
            const std::string name = immutable ? ImmutableUri(def.file) : def.file.string();
            const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
            rc = sqlite3_open_v2(name.c_str(), &ro, flags, def.vfs.empty() ? nullptr : def.vfs.c_str());
            io::StoredValues found;
            if (rc == SQLITE_OK) {
                sqlite3_extended_result_codes(ro, 1);
                sqlite3_busy_timeout(ro, kBusyMilliseconds);
                rc = LoadImage(ro, found);
            }
            if (rc != SQLITE_OK) why = "read-only: " + Problem(ro, rc);
            sqlite3_close(ro);
            if (rc == SQLITE_OK) {
                image = std::move(found);
                return OpenOutcome::Ready;
            }
            if (IsBusy(rc) || IsUnreadable(rc)) break;
        }
        return IsBusy(rc)         ? OpenOutcome::Busy
               : IsUnreadable(rc) ? OpenOutcome::Unreadable
                                  : OpenOutcome::Failed;
    }

    // Renames the file and its companions to one free "<file>.corrupt-<stamp>[-n]" name.
    bool MoveAside(std::string& why) {
        fs::path base = WithSuffix(def.file, ".corrupt-" + TimeStamp());
        fs::path target = base;
        std::error_code ec;
        auto taken = [&](const fs::path& p) {
            if (fs::exists(p, ec)) return true;
            for (const char* c : kCompanions)
                if (fs::exists(WithSuffix(p, c), ec)) return true;
            return false;
        };
        for (int n = 2; taken(target); ++n)
            target = WithSuffix(base, std::string(1, '-').append(std::to_string(n)));

        fs::rename(def.file, target, ec);
        if (ec) {
            why = "cannot rename it to " + target.string() + ": " + ec.message();
            return false;
        }
        for (const char* c : kCompanions) {
            fs::path from = WithSuffix(def.file, c);
            if (!fs::exists(from, ec)) continue;
            fs::rename(from, WithSuffix(target, c), ec);
            // A stale WAL left beside a fresh database would be replayed into it, so a companion
            // that will not move keeps the store from writing.
            if (ec) {
                why = "cannot rename " + from.string() + ": " + ec.message();
                return false;
            }
        }
        movedAside = target;
        return true;
    }

    // One try at start-up: write access if the lock and the file allow, else what the file holds.
    OpenOutcome OpenOnce(bool locked, std::string& why) {
        if (locked) {
            OpenOutcome outcome = TryOpen(true, why);
            if (outcome == OpenOutcome::Unreadable) {
                std::string moveWhy;
                if (!MoveAside(moveWhy)) {
                    DevLog::Error(kTag, where + ": unreadable (" + why + ") and " + moveWhy +
                                            "; starting from defaults, and nothing is saved this run");
                    return OpenOutcome::Unreadable;
                }
                DevLog::Error(kTag, where + ": unreadable (" + why + "); moved it to " + movedAside.string() +
                                        " and starting from defaults");
                outcome = TryOpen(true, why);
            }
            if (outcome == OpenOutcome::Ready) {
                access = Access::Writable;
                return outcome;
            }
            if (outcome == OpenOutcome::Unreadable) return outcome;
        }
        std::error_code ec;
        if (!fs::exists(def.file, ec)) return OpenOutcome::Failed;  // no saved game: defaults are right
        std::string roWhy;
        OpenOutcome ro = LoadReadOnly(roWhy);
        if (!why.empty()) why += "; ";
        why += roWhy;
        if (ro == OpenOutcome::Ready) access = Access::ReadOnly;
        if (ro == OpenOutcome::Unreadable)
            DevLog::Error(kTag, where + ": unreadable (" + why +
                                    ") and cannot be set aside now; starting from defaults, kept in memory");
        return ro;
    }

    void Open() {
        const Lock lock = TakeLock();
        if (lock == Lock::InUse) {
            access = Access::InUse;
            DevLog::Error(kTag, where + ": in use by another copy of the game; not reading or writing it");
            return;
        }
        std::string why;
        OpenOutcome outcome = OpenOutcome::Failed;
        for (int attempt = 0; attempt < kStartTries; ++attempt) {
            why.clear();
            outcome = OpenOnce(lock == Lock::Held, why);
            if (outcome != OpenOutcome::Busy) break;
            std::this_thread::sleep_for(kStartPause);
        }
        if (access == Access::Writable || outcome == OpenOutcome::Unreadable) return;
        if (access == Access::ReadOnly && outcome == OpenOutcome::Ready) {
            DevLog::Error(kTag, where + ": cannot write (" + why +
                                    "); playing on from what it holds, progress is kept in memory "
                                    "and saved once the file can be written");
            return;
        }
        std::error_code ec;
        if (outcome == OpenOutcome::Busy || (outcome == OpenOutcome::Failed && fs::exists(def.file, ec))) {
            access = Access::CannotRead;
            DevLog::Error(kTag, where + ": cannot read the saved game (" + why + ")");
            return;
        }
        // No saved game to read (none yet, or an unreadable one that could not be set aside):
        // defaults are what it holds.
        access = Access::ReadOnly;
        DevLog::Error(kTag, where + ": cannot open (" + (why.empty() ? "no lock file" : why) +
                                "); progress is kept in memory and saved once the file can be written");
    }

    // From read-only to writing, on a retry: the lock first, then the file, keeping the image.
    bool Reopen() {
        if (access == Access::Writable) return true;
        if (access != Access::ReadOnly || TakeLock() != Lock::Held) return false;
        std::string why;
        if (TryOpen(false, why) != OpenOutcome::Ready) return false;
        access = Access::Writable;
        DevLog::Info(kTag, where + ": can be written again");
        return true;
    }

    bool Step(sqlite3_stmt* stmt, std::string& problem) {
        StepGuard guard(stmt);
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return true;
        problem = Problem(db, rc);
        return false;
    }

    // Everything unsaved in one transaction: either the COMMIT lands and nothing is left unsaved,
    // or it is rolled back and the file keeps the state it had.
    bool Flush(std::string_view what) {
        if (unsaved.empty() && !clearAll) {
            if (access == Access::ReadOnly) Reopen();
            return access == Access::Writable;
        }
        auto fail = [&](const std::string& problem) {
            if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!failing)
                DevLog::Error(kTag, where + ": could not save " + std::string(what) + " (" + problem +
                                        "); keeping it in memory and trying again");
            failing = true;
            return false;
        };
        if (!Reopen()) return fail(access == Access::InUse ? "in use by another copy" : "not writable");
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(Problem(db, rc));
        std::string problem;
        if (clearAll && !Step(removeAll, problem)) return fail(problem);
        for (const auto& [key, value] : unsaved) {
            sqlite3_stmt* stmt = value ? upsert : remove;
            BindText(stmt, 1, key);
            if (value && value->kind == io::StoredValue::Kind::Integer)
                sqlite3_bind_int64(stmt, 2, value->integer);
            else if (value)
                BindText(stmt, 2, value->text);
            if (!Step(stmt, problem)) return fail(problem);
        }
        if (committed) committed(false);
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(Problem(db, rc));
        unsaved.clear();
        clearAll = false;
        if (failing) DevLog::Info(kTag, where + ": saved the progress kept in memory");
        failing = false;
        if (committed) committed(true);
        return true;
    }

    void Hold(std::string_view key, io::StoredValue value) {
        auto it = unsaved.find(key);
        if (it == unsaved.end())
            unsaved.emplace(std::string(key), value);
        else
            it->second = value;
        io::Replace(where, image, key, std::move(value));
    }

    void HoldRemoval(std::string_view key) {
        auto it = unsaved.find(key);
        if (it == unsaved.end())
            unsaved.emplace(std::string(key), std::nullopt);
        else
            it->second.reset();
        if (auto at = image.find(key); at != image.end()) image.erase(at);
    }
};

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file)
    : SqliteSettingsStore(SqliteSettingsDef{.file = std::move(file)}) {}

SqliteSettingsStore::SqliteSettingsStore(SqliteSettingsDef def) : impl_(std::make_unique<Impl>()) {
    impl_->def = std::move(def);
    impl_->where = impl_->def.file.string();
    impl_->Open();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (HasUnsavedProgress()) impl_->Flush("the progress kept in memory");
    if (HasUnsavedProgress())
        DevLog::Error(kTag, impl_->where + ": closing with progress that could not be saved");
}

int32_t SqliteSettingsStore::GetInt(std::string_view key, int32_t def) {
    auto it = impl_->image.find(key);
    return it == impl_->image.end() ? def : io::IntOrDefault(impl_->where, key, it->second, def);
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view def) {
    auto it = impl_->image.find(key);
    return it == impl_->image.end() ? std::string(def)
                                    : io::StringOrDefault(impl_->where, key, it->second, def);
}

bool SqliteSettingsStore::SetInt(std::string_view key, int32_t value) {
    impl_->Hold(key, io::StoredValue::Int(value));
    return impl_->Flush(key);
}

bool SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    impl_->Hold(key, io::StoredValue::Text(value));
    return impl_->Flush(key);
}

bool SqliteSettingsStore::HasKey(std::string_view key) {
    return impl_->image.contains(key);
}

bool SqliteSettingsStore::DeleteKey(std::string_view key) {
    impl_->HoldRemoval(key);
    return impl_->Flush("the removal of " + std::string(key));
}

bool SqliteSettingsStore::DeleteAll() {
    impl_->image.clear();
    impl_->unsaved.clear();
    impl_->clearAll = true;
    return impl_->Flush("the removal of every key");
}

bool SqliteSettingsStore::WriteBatch(const SettingsBatch& batch) {
    if (batch.Empty()) return impl_->Flush("the progress kept in memory");
    for (const SettingsBatch::Entry& e : batch.Entries())
        impl_->Hold(e.key, e.isText ? io::StoredValue::Text(e.text) : io::StoredValue::Int(e.integer));
    return impl_->Flush("the batch of " + batch.Keys());
}

bool SqliteSettingsStore::HasUnsavedProgress() const {
    return !impl_->unsaved.empty() || impl_->clearAll;
}

bool SqliteSettingsStore::IsReadOnly() const {
    return impl_->access != Access::Writable;
}

bool SqliteSettingsStore::Flush() {
    return impl_->Flush("the progress kept in memory");
}

const std::filesystem::path& SqliteSettingsStore::File() const {
    return impl_->def.file;
}
void SqliteSettingsStore::SetCommitListener(std::function<void(bool landed)> listener) {
    impl_->committed = std::move(listener);
}

bool SqliteSettingsStore::IsOpen() const {
    return impl_->access == Access::Writable;
}
SqliteSettingsStore::Access SqliteSettingsStore::GetAccess() const {
    return impl_->access;
}
const std::filesystem::path& SqliteSettingsStore::MovedAsideTo() const {
    return impl_->movedAside;
}

}  // namespace eng
