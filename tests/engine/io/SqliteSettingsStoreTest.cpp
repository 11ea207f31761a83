// The SQLite store: what survives a reopen, and what happens to unreadable files, odd stored
// values and writes that fail.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "tests/engine/io/FaultVfs.h"
#include "tests/engine/io/SqliteTestFiles.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace dl::test {
namespace {

namespace fs = std::filesystem;

class SqliteSettingsStoreTest : public Fixture {
protected:
    TempDir dir;
    fs::path file = dir / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, WritesSurviveClosingAndReopening) {
    {
        eng::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_TRUE(store.SetInt("CurrentLevel", 12));
        ASSERT_TRUE(store.SetInt("PlayerCoin", 150));
        ASSERT_TRUE(store.SetInt("PlayerCoin", 300));
        ASSERT_TRUE(store.SetString("LastLoginDay", "2024-5-17"));
        ASSERT_TRUE(store.SetInt("Vibrate", 0));
        ASSERT_TRUE(store.DeleteKey("Vibrate"));
        // The journal is a write-ahead log beside the file.
        EXPECT_TRUE(fs::exists(dir / "settings.db-wal"));
        EXPECT_EQ(SqlOn(file, "PRAGMA journal_mode"), "wal");
    }
    eng::SqliteSettingsStore again(file);
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 12);
    EXPECT_EQ(again.GetInt("PlayerCoin", 0), 300);
    EXPECT_EQ(again.GetString("LastLoginDay", "0-0-0"), "2024-5-17");
    EXPECT_FALSE(again.HasKey("Vibrate"));
    EXPECT_TRUE(again.MovedAsideTo().empty());
    EXPECT_FALSE(eng::DevLog::Contains("settings", eng::LogLevel::Warn));
}

struct Unreadable {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool withCompanions;  // a -wal and a -shm lie beside it
};

void PrintTo(const Unreadable& u, std::ostream* os) {
    *os << u.name;
}

class UnreadableFile : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableFile, IsMovedAsideWithItsCompanionsAndDefaultsAreServed) {
    GetParam().make(file);
    if (GetParam().withCompanions) {
        WriteFile(dir / "settings.db-wal", "old log");
        WriteFile(dir / "settings.db-shm", "old index");
    }
    const std::string original = FileText(file);

    fs::path aside;
    {
        eng::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.IsOpen());
        aside = store.MovedAsideTo();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), dir.Path());
        EXPECT_TRUE(aside.filename().string().starts_with("settings.db.corrupt-")) << aside;
        // Set aside as found; the log too (it may hold the newest saves). The -shm is only an
        // index SQLite rebuilds, so it merely travels along.
        EXPECT_TRUE(FileText(aside) == original);
        if (GetParam().withCompanions) {
            EXPECT_EQ(FileText(aside.string() + "-wal"), "old log");
            EXPECT_TRUE(fs::exists(aside.string() + "-shm"));
        }
        EXPECT_TRUE(eng::DevLog::Contains(file.string() + ": unreadable", eng::LogLevel::Error));
        EXPECT_TRUE(eng::DevLog::Contains(aside.string(), eng::LogLevel::Error));

        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
        EXPECT_FALSE(store.HasKey("PlayerCoin"));
        ASSERT_TRUE(store.SetInt("PlayerCoin", 25));
    }
    // The fresh file is good: it opens without being moved and keeps what was written.
    eng::SqliteSettingsStore again(file);
    EXPECT_TRUE(again.MovedAsideTo().empty());
    EXPECT_EQ(again.GetInt("PlayerCoin", 0), 25);
    EXPECT_EQ(SqlOn(file, "PRAGMA integrity_check"), "ok");
}

void NotADatabase(const fs::path& file) {
    WriteFile(file, std::string(8192, 'z'));
}

void DamagedPage(const fs::path& file) {
    {
        eng::SqliteSettingsStore store(file);
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(store.SetString("Key" + std::to_string(i), std::string(40, 'v')));
    }
    ASSERT_GT(fs::file_size(file), 3 * 4096u);
    std::string bytes = FileText(file);
    for (size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\xff';  // the table's root page header
    WriteFile(file, bytes);
}

void ForeignTable(const fs::path& file) {
    SqlOn(file, "CREATE TABLE settings (name, amount); INSERT INTO settings VALUES ('a', 1)");
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFile,
                         ::testing::Values(Unreadable{"NotADatabase", NotADatabase, true},
                                           Unreadable{"DamagedPage", DamagedPage, false},
                                           Unreadable{"ForeignTable", ForeignTable, false}),
                         [](const ::testing::TestParamInfo<Unreadable>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(SqliteSettingsStoreTest, FilesSetAsideInTheSameSecondGetDistinctNames) {
    NotADatabase(file);
    fs::path first = eng::SqliteSettingsStore(file).MovedAsideTo();
    NotADatabase(file);
    fs::path second = eng::SqliteSettingsStore(file).MovedAsideTo();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

// Remembers every SQLite connection opened while it lives, each started with synchronous off
// (whatever this build's default is), so a test sees what the store itself sets.
class ConnectionSpy {
public:
    ConnectionSpy() {
        opened().clear();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened));
    }
    ~ConnectionSpy() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened)); }
    ConnectionSpy(const ConnectionSpy&) = delete;
    ConnectionSpy& operator=(const ConnectionSpy&) = delete;

    size_t Count() const { return opened().size(); }
    // A pragma's value on the newest connection (the one a store just opened and keeps).
    std::string OnNewest(const char* pragma) const {
        std::string value;
        sqlite3_exec(
            opened().back(), pragma,
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
                return 0;
            },
            &value, nullptr);
        return value;
    }

private:
    static std::vector<sqlite3*>& opened() {
        static std::vector<sqlite3*> list;
        return list;
    }
    static int Opened(sqlite3* db, const char**, const sqlite3_api_routines*) {
        opened().push_back(db);
        return sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    }
};

// Synchronous is per connection: each one the store opens (the first, and the fresh one after an
// unreadable file was set aside) must sync every commit, or a power cut loses saves the game was
// told were kept.
TEST_F(SqliteSettingsStoreTest, EveryConnectionOfTheStoreRunsWithSynchronousFull) {
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "after setting an unreadable file aside" : "a fresh file");
        if (unreadable) NotADatabase(file);
        ConnectionSpy spy;
        eng::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_EQ(spy.Count(), unreadable ? 2u : 1u);
        EXPECT_EQ(spy.OnNewest("PRAGMA synchronous"), "2") << "2 is FULL";
        EXPECT_EQ(spy.OnNewest("PRAGMA journal_mode"), "wal");
    }
}

// Values edited by hand: numbers out of range are held to the range, numeric text reads as its
// number, and what cannot be read at all gives the default, is told once with its key, and is named
// in the dev log when a write replaces it.
TEST_F(SqliteSettingsStoreTest, HandEditedValuesReadAsTheirNumbersOrTheDefault) {
    { eng::SqliteSettingsStore store(file); }
    SqlOn(file,
          "INSERT INTO settings VALUES ('PlayerCoin', 1099511627776), ('LoginTimes', -1099511627776), "
          "('CurrentLevel', '5000'), ('Sound', ' 42 '), ('DiceTimeLevel', '99999999999999999999'), "
          "('AdsFree', 7.0), ('BirthCountLevel', 3.5), ('Vibrate', x'01'), ('EnemyDiceType', NULL), "
          "('PlayerDiceType', 'lots'), ('BirthTimeLevel', '5000x'), ('LastLoginDay', 7)");
    eng::SqliteSettingsStore store(file);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.MovedAsideTo().empty());
    struct Case {
        const char* key;
        int32_t def, reads;
        const char* line;  // what the dev log says about it
    };
    const Case cases[] = {
        {"PlayerCoin", 0, INT32_MAX, "PlayerCoin holds 1099511627776, out of range"},
        {"LoginTimes", 0, INT32_MIN, "LoginTimes holds -1099511627776, out of range"},
        {"CurrentLevel", 1, 5000, "CurrentLevel holds the text \"5000\""},
        {"Sound", 1, 42, "Sound holds the text \" 42 \""},
        {"DiceTimeLevel", 1, INT32_MAX, "DiceTimeLevel holds the text \"99999999999999999999\""},
        {"AdsFree", 0, 7, nullptr},
        {"BirthCountLevel", 1, 1, "BirthCountLevel holds a real number"},
        {"Vibrate", 1, 1, "Vibrate holds binary data"},
        {"EnemyDiceType", 1, 1, "EnemyDiceType holds null"},
        {"PlayerDiceType", 0, 0, "PlayerDiceType holds text, not an integer"},
        {"BirthTimeLevel", 1, 1, "BirthTimeLevel holds text, not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, c.def), c.reads);
        EXPECT_EQ(store.GetInt(c.key, c.def), c.reads);
        if (!c.line) continue;
        int lines = 0;
        for (const eng::LogLine& l : eng::DevLog::Recent())
            if (l.text.find(file.string() + ": " + c.line) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1) << "told once: " << c.line;
    }
    EXPECT_EQ(store.GetString("LastLoginDay", "0-0-0"), "0-0-0");
    EXPECT_TRUE(
        eng::DevLog::Contains(file.string() + ": LastLoginDay holds an integer", eng::LogLevel::Error));

    // A write over a value that could not be read names it first; one over a value that read as a
    // number does not.
    ASSERT_TRUE(store.SetInt("PlayerDiceType", 1));
    ASSERT_TRUE(store.SetInt("Vibrate", 0));
    ASSERT_TRUE(
        store.WriteBatch(eng::SettingsBatch().SetInt("BirthCountLevel", 2).SetInt("CurrentLevel", 5001)));
    EXPECT_TRUE(eng::DevLog::Contains(
        file.string() + ": PlayerDiceType held the text \"lots\", which the game could not read"));
    EXPECT_TRUE(eng::DevLog::Contains(file.string() + ": Vibrate held binary data (x'01')"));
    EXPECT_TRUE(eng::DevLog::Contains(file.string() + ": BirthCountLevel held a real number (3.5"));
    EXPECT_FALSE(eng::DevLog::Contains("CurrentLevel held"));
    EXPECT_EQ(SqlOn(file, "SELECT value FROM settings WHERE key = 'CurrentLevel'"), "5001");
}

// Three pages: the schema, the table, and room for a few values before a split needs more.
TEST_F(SqliteSettingsStoreTest, AFullDatabaseKeepsTheRefusedWriteInMemoryOnly) {
    int saved = 0;
    std::string refused;
    {
        eng::SqliteSettingsStore store(eng::SqliteSettingsDef{.file = file, .maxPageCount = 3});
        ASSERT_TRUE(store.IsOpen());
        while (saved < 100 && store.SetString("Key" + std::to_string(saved), std::string(900, 'v'))) ++saved;
        ASSERT_GT(saved, 0);
        ASSERT_LT(saved, 100) << "the page cap never filled the file";
        refused = "Key" + std::to_string(saved);
        EXPECT_TRUE(
            eng::DevLog::Contains(file.string() + ": could not save " + refused, eng::LogLevel::Error));
        // The game reads what it holds; the store says it is not kept.
        EXPECT_EQ(store.GetString(refused, ""), std::string(900, 'v'));
        EXPECT_TRUE(store.HasUnsavedProgress());
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_TRUE(eng::DevLog::Contains(file.string() + ": closing with progress that could not be saved"));
    eng::SqliteSettingsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey(refused));
    for (int i = 0; i < saved; ++i) EXPECT_TRUE(reopened.HasKey("Key" + std::to_string(i))) << i;
    EXPECT_EQ(SqlOn(file, "PRAGMA integrity_check"), "ok");
}

TEST_F(SqliteSettingsStoreTest, ABatchSurvivesAReopenWhole) {
    {
        eng::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.WriteBatch(eng::SettingsBatch()
                                         .SetInt("PlayerCoin", 150)
                                         .SetInt("CurrentLevel", 2)
                                         .SetInt("CurrentGameType", 0)));
    }
    eng::SqliteSettingsStore again(file);
    EXPECT_EQ(again.GetInt("PlayerCoin", 0), 150);
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 2);
    EXPECT_TRUE(again.HasKey("CurrentGameType"));
}

TEST_F(SqliteSettingsStoreTest, ABatchThatDoesNotFitReachesTheDiskWholeOrNotAtAll) {
    // The first values of the batch fit; the last needs pages the cap does not allow.
    {
        eng::SqliteSettingsStore store(eng::SqliteSettingsDef{.file = file, .maxPageCount = 3});
        ASSERT_TRUE(store.SetInt("PlayerCoin", 100));
        ASSERT_TRUE(store.SetInt("CurrentLevel", 4));
        eng::SettingsBatch batch;
        batch.SetInt("PlayerCoin", 250).SetInt("CurrentLevel", 5).SetString("Note", std::string(20000, 'v'));
        EXPECT_FALSE(store.WriteBatch(batch));
        EXPECT_TRUE(eng::DevLog::Contains(
            file.string() + ": could not save the batch of PlayerCoin, CurrentLevel, Note",
            eng::LogLevel::Error));
        // Held whole in memory, none of it on disk.
        EXPECT_EQ(store.GetInt("PlayerCoin", 0), 250);
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 5);
        EXPECT_EQ(SqlOn(file, "SELECT group_concat(key || '=' || length(value), ' ') FROM settings"),
                  "CurrentLevel=1 PlayerCoin=3");
        // A later write goes with it, in the same transaction, so it cannot land alone either.
        EXPECT_FALSE(store.SetInt("CurrentLevel", 6));
        EXPECT_EQ(SqlOn(file, "SELECT value FROM settings WHERE key = 'CurrentLevel'"), "4");
    }
    eng::SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("PlayerCoin", 0), 100);
    EXPECT_EQ(reopened.GetInt("CurrentLevel", 1), 4);
    EXPECT_FALSE(reopened.HasKey("Note"));
}

class FailingDisk : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        SqliteSettingsStoreTest::SetUp();
        FaultVfs::Install();
        FaultVfs::Set(Fault::None);
    }
    void TearDown() override {
        FaultVfs::Set(Fault::None);
        SqliteSettingsStoreTest::TearDown();
    }
    eng::SqliteSettingsDef def{.file = file, .vfs = FaultVfs::kName};
};

// The value of `key` in the file, as another program reads it ("" when absent).
std::string OnDisk(const fs::path& file, const std::string& key) {
    return SqlOn(file, "SELECT coalesce((SELECT value FROM settings WHERE key = '" + key + "'), '')");
}

TEST_P(FailingDisk, AFailedWriteIsHeldInMemoryAndSavedByALaterRetry) {
    eng::SqliteSettingsStore store(def);
    ASSERT_TRUE(store.IsOpen());
    ASSERT_TRUE(store.SetInt("PlayerCoin", 100));
    ASSERT_TRUE(store.SetString("LastLoginDay", "1-1-1"));
    ASSERT_TRUE(store.SetInt("Vibrate", 0));
    EXPECT_FALSE(store.HasUnsavedProgress());

    FaultVfs::Set(GetParam());
    EXPECT_FALSE(store.SetInt("PlayerCoin", 250));
    EXPECT_FALSE(store.SetString("LastLoginDay", "2-2-2"));
    EXPECT_FALSE(store.DeleteKey("Vibrate"));
    EXPECT_FALSE(store.WriteBatch(eng::SettingsBatch().SetInt("PlayerCoin", 300).SetInt("CurrentLevel", 3)));
    // The game reads what it holds, and the store knows it is not kept.
    EXPECT_EQ(store.GetInt("PlayerCoin", 0), 300);
    EXPECT_EQ(store.GetString("LastLoginDay", ""), "2-2-2");
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 3);
    EXPECT_FALSE(store.HasKey("Vibrate"));
    EXPECT_TRUE(store.HasUnsavedProgress());
    int told = 0;
    for (const eng::LogLine& l : eng::DevLog::Recent())
        if (l.text.find(file.string() + ": could not save PlayerCoin") != std::string::npos) ++told;
    EXPECT_EQ(told, 1) << "one line for the failure, not one per write";
    // A failed write never reached the disk (a failed sync may or may not have).
    if (GetParam() != Fault::SyncFails) {
        EXPECT_EQ(OnDisk(file, "PlayerCoin"), "100");
        EXPECT_EQ(OnDisk(file, "LastLoginDay"), "1-1-1");
        EXPECT_EQ(OnDisk(file, "CurrentLevel"), "");
        EXPECT_EQ(OnDisk(file, "Vibrate"), "0");
    }
    // Retrying while the disk still fails changes nothing.
    store.Retry(eng::SettingsStore::kRetrySeconds);
    EXPECT_TRUE(store.HasUnsavedProgress());

    // The disk comes back: the retry waits for its interval, then writes everything at once.
    FaultVfs::Set(Fault::None);
    store.Retry(eng::SettingsStore::kRetrySeconds * 0.6f);
    EXPECT_TRUE(store.HasUnsavedProgress());
    store.Retry(eng::SettingsStore::kRetrySeconds * 0.6f);
    EXPECT_FALSE(store.HasUnsavedProgress());
    EXPECT_EQ(OnDisk(file, "PlayerCoin"), "300");
    EXPECT_EQ(OnDisk(file, "LastLoginDay"), "2-2-2");
    EXPECT_EQ(OnDisk(file, "CurrentLevel"), "3");
    EXPECT_EQ(OnDisk(file, "Vibrate"), "");
    EXPECT_TRUE(eng::DevLog::Contains(file.string() + ": saved the progress kept in memory"));
    EXPECT_EQ(SqlOn(file, "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDisk,
                         ::testing::Values(Fault::WriteFails, Fault::DiskFull, Fault::SyncFails),
                         [](const ::testing::TestParamInfo<Fault>& p) {
                             switch (p.param) {
                                 case Fault::WriteFails:
                                     return std::string("WriteFails");
                                 case Fault::DiskFull:
                                     return std::string("DiskFull");
                                 case Fault::SyncFails:
                                     return std::string("SyncFails");
                                 case Fault::ReadOnlyFile:
                                     return std::string("ReadOnlyFile");
                                 default:
                                     return std::string("None");
                             }
                         });

// A scratch save (the headless runner's fresh one, deleted at the end) never syncs: on a disk whose
// syncs all fail it still opens and keeps every write, where a saved game could keep none.
TEST_F(SqliteSettingsStoreTest, AScratchSaveNeverSyncsAndKeepsItsWrites) {
    FaultVfs::Install();
    FaultVfs::Set(Fault::SyncFails);
    for (bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "a saved game" : "a scratch save");
        fs::remove(file);
        eng::SqliteSettingsStore store(
            eng::SqliteSettingsDef{.file = file, .vfs = FaultVfs::kName, .durable = durable});
        const bool kept = store.IsOpen() && store.SetInt("PlayerCoin", 100) &&
                          store.WriteBatch(eng::SettingsBatch().SetInt("CurrentLevel", 3));
        EXPECT_EQ(kept, !durable);
        if (!durable) {
            EXPECT_FALSE(store.HasUnsavedProgress());
            EXPECT_EQ(OnDisk(file, "PlayerCoin"), "100");
            EXPECT_EQ(OnDisk(file, "CurrentLevel"), "3");
        }
    }
    FaultVfs::Set(Fault::None);
}

// A folder that is not there yet: there is no saved game, so the defaults are what it holds; the
// progress is kept in memory and saved once the folder exists.
TEST_F(SqliteSettingsStoreTest, AFileThatCannotBeMadePlaysFromDefaultsAndSavesLater) {
    const fs::path nowhere = dir / "missing-folder" / "settings.db";
    eng::SqliteSettingsStore store(nowhere);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetAccess(), eng::SqliteSettingsStore::Access::ReadOnly);
    EXPECT_TRUE(eng::DevLog::Contains(nowhere.string() + ": cannot open", eng::LogLevel::Error));
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    EXPECT_FALSE(store.SetInt("CurrentLevel", 2));
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 2);

    fs::create_directories(nowhere.parent_path());
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_EQ(OnDisk(nowhere, "CurrentLevel"), "2");
}

class SavedGame : public SqliteSettingsStoreTest {
protected:
    void SetUp() override {
        SqliteSettingsStoreTest::SetUp();
        FaultVfs::Install();
        FaultVfs::Set(Fault::None);
        eng::SqliteSettingsStore store(file);
        ASSERT_TRUE(store.WriteBatch(eng::SettingsBatch()
                                         .SetInt("CurrentLevel", 5)
                                         .SetInt("PlayerCoin", 220)
                                         .SetInt("BirthCountLevel", 3)
                                         .SetInt("BirthTimeLevel", 2)));
    }
    void TearDown() override {
        FaultVfs::Set(Fault::None);
        SqliteSettingsStoreTest::TearDown();
    }
    void ExpectTheSavedGame(eng::SqliteSettingsStore& store) {
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 5);
        EXPECT_EQ(store.GetInt("PlayerCoin", 0), 220);
        EXPECT_EQ(store.GetInt("BirthCountLevel", 1), 3);
        EXPECT_EQ(store.GetInt("BirthTimeLevel", 1), 2);
    }
    eng::SqliteSettingsDef def{.file = file, .vfs = FaultVfs::kName};
};

// A save that cannot be written at start-up is read read-only: the game plays on from it, its
// progress is held in memory, and a retry once the file can be written saves it.
TEST_F(SavedGame, ThatCannotBeWrittenAtStartIsPlayedFromWhatItHolds) {
    FaultVfs::Set(Fault::ReadOnlyFile);
    eng::SqliteSettingsStore store(def);
    EXPECT_EQ(store.GetAccess(), eng::SqliteSettingsStore::Access::ReadOnly);
    EXPECT_TRUE(store.IsReadOnly());
    ExpectTheSavedGame(store);
    int told = 0;
    for (const eng::LogLine& l : eng::DevLog::Recent())
        if (l.text.find(file.string() + ": cannot write") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);

    // Three wins in a row: each one shows.
    for (int win = 1; win <= 3; ++win) {
        EXPECT_FALSE(store.WriteBatch(
            eng::SettingsBatch().SetInt("PlayerCoin", 220 + 150 * win).SetInt("CurrentLevel", 5 + win)));
        EXPECT_EQ(store.GetInt("PlayerCoin", 0), 220 + 150 * win);
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 5 + win);
    }
    EXPECT_EQ(OnDisk(file, "PlayerCoin"), "220");

    FaultVfs::Set(Fault::None);
    store.Retry(eng::SettingsStore::kRetrySeconds);
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_FALSE(store.HasUnsavedProgress());
    EXPECT_EQ(OnDisk(file, "PlayerCoin"), "670");
    EXPECT_EQ(OnDisk(file, "CurrentLevel"), "8");
    EXPECT_EQ(OnDisk(file, "BirthCountLevel"), "3");
}

// Another program holding the write lock: the write gives up at once (it does not wait out a
// long busy timeout on the frame) and stays unsaved; once the lock goes, a retry lands it.
TEST_F(SavedGame, AWriteWhileAnotherProgramHoldsTheLockStaysUnsavedUntilTheLockGoes) {
    eng::SqliteSettingsStore store(file);
    ASSERT_TRUE(store.IsOpen());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_FALSE(store.WriteBatch(eng::SettingsBatch().SetInt("PlayerCoin", 370).SetInt("CurrentLevel", 6)));
    EXPECT_TRUE(store.HasUnsavedProgress());
    EXPECT_EQ(store.GetInt("PlayerCoin", 0), 370);
    EXPECT_FALSE(store.Flush());

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk(file, "PlayerCoin"), "370");
    EXPECT_EQ(OnDisk(file, "CurrentLevel"), "6");
}

// A file another program holds so that it cannot even be read: after trying for a moment the
// store says so, and serves no defaults as if they were the saved game.
TEST_F(SavedGame, ThatCannotBeReadAtAllIsReportedNotReplacedByDefaults) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE settings SET value = value WHERE key = 'PlayerCoin'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        eng::SqliteSettingsStore store(file);
        EXPECT_EQ(store.GetAccess(), eng::SqliteSettingsStore::Access::CannotRead);
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_NE(eng::Settings::Unplayable(store).find("cannot be read"), std::string::npos);
        EXPECT_TRUE(
            eng::DevLog::Contains(file.string() + ": cannot read the saved game", eng::LogLevel::Error));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    eng::SqliteSettingsStore store(file);
    EXPECT_TRUE(store.IsOpen());
    ExpectTheSavedGame(store);
}

// One owner per save: a second store on the same file, in this process or in another one, touches
// nothing and says the file is in use.
TEST_F(SavedGame, HasOneOwnerAtATime) {
    auto owner = std::make_unique<eng::SqliteSettingsStore>(file);
    ASSERT_TRUE(owner->IsOpen());
    {
        eng::SqliteSettingsStore second(file);
        EXPECT_EQ(second.GetAccess(), eng::SqliteSettingsStore::Access::InUse);
        EXPECT_FALSE(second.SetInt("PlayerCoin", 1));
        EXPECT_EQ(eng::Settings::Unplayable(second),
                  "the saved game " + file.string() + " is in use by another copy of dicelane");
    }
    // Another process: the child reports what it found in its exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::SqliteSettingsStore there(file);
        _exit(there.GetAccess() == eng::SqliteSettingsStore::Access::InUse ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process got the file while it was owned";
    EXPECT_EQ(OnDisk(file, "PlayerCoin"), "220");

    // Once the owner closes it, the file is free again.
    owner.reset();
    eng::SqliteSettingsStore next(file);
    EXPECT_TRUE(next.IsOpen());
    ExpectTheSavedGame(next);
}

}  // namespace
}  // namespace dl::test
