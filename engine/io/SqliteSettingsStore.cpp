#include "engine/io/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/DevLog.h"
#include "engine/io/StoredValue.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "settings";
// The -wal and -shm files belong to the database: they travel with it when it is moved aside.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// How an open attempt ended: a good database, a file we must set aside, or a failure that says
// nothing about the file (missing folder, I/O error, lock) and so must not cost the player it.
enum class OpenOutcome { Ready, Unreadable, Failed };

bool IsUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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

}  // namespace

struct SqliteSettingsStore::Impl {
    SqliteSettingsDef def;
    std::string where;  // the file, as dev-log lines name it
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    io::StoredValues image;
    fs::path movedAside;

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt** stmt : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        image.clear();
    }

    std::string Problem(int rc) const {
        std::string text = sqlite3_errstr(rc);
        if (db) {
            const char* msg = sqlite3_errmsg(db);
            if (msg && text != msg) text = text + ": " + msg;
        }
        return text;
    }

    // Runs a statement that returns at most one interesting row; `firstValue` gets its first column.
    int Exec(const char* sql, std::string* firstValue = nullptr) {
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

    OpenOutcome Fail(int rc, std::string_view step, std::string& why) {
        why = std::string(step) + ": " + Problem(rc);
        OpenOutcome outcome = IsUnreadable(rc) ? OpenOutcome::Unreadable : OpenOutcome::Failed;
        Close();
        return outcome;
    }

    OpenOutcome TryOpen(std::string& why) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(def.file.c_str(), &db, flags, def.vfs.empty() ? nullptr : def.vfs.c_str());
        if (rc != SQLITE_OK) return Fail(rc, "open", why);
        sqlite3_extended_result_codes(db, 1);
        // Another process on the same file (a second copy of the game, a test) waits, not fails.
        sqlite3_busy_timeout(db, 2000);
        // Until the file has passed its checks, closing must not checkpoint or delete the -wal:
        // it may hold the newest saves of a file we are about to set aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Per connection, so set on every open. NORMAL would lose writes already acknowledged to
        // the game on a power cut; FULL syncs the WAL on each commit.
        if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(rc, "synchronous", why);
        if (def.maxPageCount > 0) {
            std::string sql = "PRAGMA max_page_count=" + std::to_string(def.maxPageCount);
            if ((rc = Exec(sql.c_str())) != SQLITE_OK) return Fail(rc, "max_page_count", why);
        }

        // The checks only read, so a file that fails them is set aside as it was found.
        std::string check;
        if ((rc = Exec("PRAGMA quick_check", &check)) != SQLITE_OK) return Fail(rc, "quick_check", why);
        if (check != "ok") {
            why = "quick_check: " + check;
            Close();
            return OpenOutcome::Unreadable;
        }
        // A settings table of another shape is as unreadable to us as a corrupt one.
        auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
            int prc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            return (prc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : prc;
        };
        const char* upsertSql =
            "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
            "excluded.value";
        std::string tables;
        if ((rc = Exec("SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", &tables)) != SQLITE_OK)
            return Fail(rc, "schema", why);
        if (tables != "0") {
            if ((rc = prepare(upsertSql, &upsert)) != SQLITE_OK) return Fail(rc, "settings table", why);
            sqlite3_finalize(upsert);
            upsert = nullptr;
        }

        std::string mode;
        if ((rc = Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Fail(rc, "journal mode", why);
        if (mode != "wal")
            DevLog::Warn(kTag,
                         where + ": journal mode is " + mode + ", not wal; writes stay atomic but slower");
        rc = Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        if (rc != SQLITE_OK) return Fail(rc, "create table", why);

        if ((rc = prepare(upsertSql, &upsert)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM settings WHERE key = ?1", &remove)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM settings", &removeAll)) != SQLITE_OK)
            return Fail(rc, "prepare", why);

        sqlite3_stmt* select = nullptr;
        if ((rc = prepare("SELECT key, value FROM settings", &select)) != SQLITE_OK)
            return Fail(rc, "prepare", why);
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            if (!text) continue;
            std::string key(text, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            io::StoredValue value;
            switch (sqlite3_column_type(select, 1)) {
                case SQLITE_INTEGER:
                    value.integer = sqlite3_column_int64(select, 1);
                    break;
                case SQLITE_TEXT:
                    value.kind = io::StoredValue::Kind::Text;
                    value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                      static_cast<size_t>(sqlite3_column_bytes(select, 1)));
                    break;
                case SQLITE_FLOAT:
                    value.kind = io::StoredValue::Kind::Other;
                    value.text = "a real number";
                    break;
                case SQLITE_BLOB:
                    value.kind = io::StoredValue::Kind::Other;
                    value.text = "binary data";
                    break;
                default:
                    value.kind = io::StoredValue::Kind::Other;
                    value.text = "null";
                    break;
            }
            image.insert_or_assign(std::move(key), std::move(value));
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) return Fail(rc, "read", why);
        // A good file checkpoints its log into itself on close, as usual.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenOutcome::Ready;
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
            // that will not move keeps the store closed.
            if (ec) {
                why = "cannot rename " + from.string() + ": " + ec.message();
                return false;
            }
        }
        movedAside = target;
        return true;
    }

    void Open() {
        std::string why;
        OpenOutcome outcome = TryOpen(why);
        if (outcome == OpenOutcome::Unreadable) {
            std::string moveWhy;
            if (!MoveAside(moveWhy)) {
                DevLog::Error(kTag, where + ": unreadable (" + why + ") and " + moveWhy +
                                        "; settings will not be saved this run");
                return;
            }
            DevLog::Error(kTag, where + ": unreadable (" + why + "); moved it to " + movedAside.string() +
                                    " and starting from defaults");
            outcome = TryOpen(why);
        }
        if (outcome != OpenOutcome::Ready)
            DevLog::Error(kTag, where + ": cannot open (" + why + "); settings will not be saved this run");
    }

    // Steps a write statement whose parameters are bound; true once its transaction committed.
    bool Commit(sqlite3_stmt* stmt, std::string_view what) {
        int rc;
        std::string problem;
        {
            StepGuard guard(stmt);
            rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE) problem = Problem(rc);
        }
        if (rc == SQLITE_DONE) return true;
        // SQLite rolls back a failed autocommit write itself; make sure nothing is left open.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        DevLog::Error(kTag, where + ": could not save " + std::string(what) + " (" + problem + ")");
        return false;
    }

    bool Closed(std::string_view what) const {
        if (db) return false;
        DevLog::Error(kTag, where + ": could not save " + std::string(what) + " (no database open)");
        return true;
    }

    bool Write(std::string_view key, io::StoredValue value) {
        if (Closed(key)) return false;
        BindText(upsert, 1, key);
        if (value.kind == io::StoredValue::Kind::Integer)
            sqlite3_bind_int64(upsert, 2, value.integer);
        else
            BindText(upsert, 2, value.text);
        if (!Commit(upsert, key)) return false;
        auto it = image.find(key);
        if (it == image.end())
            image.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
        return true;
    }

    // Several upserts in one transaction: either the COMMIT lands and the image takes every value,
    // or the transaction is rolled back and nothing changes, on disk or in the image.
    bool WriteBatch(const SettingsBatch& batch) {
        if (batch.Empty()) return true;
        const std::string what = "the batch of " + batch.Keys();
        if (Closed(what)) return false;
        auto fail = [&](const std::string& problem) {
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            DevLog::Error(kTag,
                          where + ": could not save " + what + " (" + problem + "); none of it was kept");
            return false;
        };
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(Problem(rc));
        for (const SettingsBatch::Entry& e : batch.Entries()) {
            std::string problem;
            {
                // The statement is reset before a rollback, so nothing of it stays pending.
                StepGuard guard(upsert);
                sqlite3_bind_text(upsert, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
                if (e.isText)
                    sqlite3_bind_text(upsert, 2, e.text.data(), static_cast<int>(e.text.size()),
                                      SQLITE_STATIC);
                else
                    sqlite3_bind_int64(upsert, 2, e.integer);
                rc = sqlite3_step(upsert);
                if (rc != SQLITE_DONE) problem = Problem(rc);
            }
            if (rc != SQLITE_DONE) return fail(problem);
        }
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(Problem(rc));
        for (const SettingsBatch::Entry& e : batch.Entries()) {
            io::StoredValue value =
                e.isText ? io::StoredValue{.kind = io::StoredValue::Kind::Text, .text = e.text}
                         : io::StoredValue{.kind = io::StoredValue::Kind::Integer, .integer = e.integer};
            image.insert_or_assign(e.key, std::move(value));
        }
        return true;
    }
};

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file)
    : SqliteSettingsStore(SqliteSettingsDef{.file = std::move(file)}) {}

SqliteSettingsStore::SqliteSettingsStore(SqliteSettingsDef def) : impl_(std::make_unique<Impl>()) {
    impl_->def = std::move(def);
    impl_->where = impl_->def.file.string();
    impl_->Open();
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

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
    return impl_->Write(key, io::StoredValue{.kind = io::StoredValue::Kind::Integer, .integer = value});
}

bool SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(key,
                        io::StoredValue{.kind = io::StoredValue::Kind::Text, .text = std::string(value)});
}

bool SqliteSettingsStore::HasKey(std::string_view key) {
    return impl_->image.contains(key);
}

bool SqliteSettingsStore::DeleteKey(std::string_view key) {
    if (impl_->Closed(key)) return false;
    BindText(impl_->remove, 1, key);
    if (!impl_->Commit(impl_->remove, "the removal of " + std::string(key))) return false;
    auto it = impl_->image.find(key);
    if (it != impl_->image.end()) impl_->image.erase(it);
    return true;
}

bool SqliteSettingsStore::DeleteAll() {
    if (impl_->Closed("the removal of every key")) return false;
    if (!impl_->Commit(impl_->removeAll, "the removal of every key")) return false;
    impl_->image.clear();
    return true;
}

const std::filesystem::path& SqliteSettingsStore::File() const {
    return impl_->def.file;
}
bool SqliteSettingsStore::IsOpen() const {
    return impl_->db != nullptr;
}
const std::filesystem::path& SqliteSettingsStore::MovedAsideTo() const {
    return impl_->movedAside;
}

bool SqliteSettingsStore::WriteBatch(const SettingsBatch& batch) {
    return impl_->WriteBatch(batch);
}

}  // namespace eng
