// The SQLite store: what survives a reopen, and what happens to unreadable files, odd stored
// values and writes that fail.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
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

TEST_F(SqliteSettingsStoreTest, StoredValuesOfForeignKindsReadAsDefaults) {
    { eng::SqliteSettingsStore store(file); }
    SqlOn(file,
          "INSERT INTO settings VALUES ('PlayerCoin', 'lots'), ('CurrentLevel', 3.5), ('Vibrate', x'01'), "
          "('AdsFree', NULL), ('LoginTimes', 4294967296), ('Sound', 0), ('LastLoginDay', 7)");
    eng::SqliteSettingsStore store(file);
    EXPECT_TRUE(store.MovedAsideTo().empty());
    EXPECT_EQ(store.GetInt("PlayerCoin", 0), 0);
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store.GetInt("Vibrate", 1), 1);
    EXPECT_EQ(store.GetInt("AdsFree", 0), 0);
    EXPECT_EQ(store.GetInt("LoginTimes", 0), 0);
    EXPECT_EQ(store.GetInt("Sound", 1), 0);  // a good value among bad ones still reads
    EXPECT_EQ(store.GetString("LastLoginDay", "0-0-0"), "0-0-0");
    for (const char* line : {"PlayerCoin holds text, not an integer", "CurrentLevel holds a real number",
                             "Vibrate holds binary data", "AdsFree holds null",
                             "LoginTimes holds 4294967296, out of range", "LastLoginDay holds an integer"})
        EXPECT_TRUE(eng::DevLog::Contains(file.string() + ": " + line, eng::LogLevel::Error)) << line;
}

TEST_F(SqliteSettingsStoreTest, AFullDatabaseRefusesTheWriteAndKeepsWhatItHad) {
    // Three pages: the schema, the table, and room for a few values before a split needs more.
    eng::SqliteSettingsStore store(eng::SqliteSettingsDef{.file = file, .maxPageCount = 3});
    ASSERT_TRUE(store.IsOpen());
    int saved = 0;
    while (saved < 100 && store.SetString("Key" + std::to_string(saved), std::string(900, 'v'))) ++saved;
    ASSERT_GT(saved, 0);
    ASSERT_LT(saved, 100) << "the page cap never filled the file";
    const std::string refused = "Key" + std::to_string(saved);
    EXPECT_FALSE(store.HasKey(refused));
    EXPECT_TRUE(eng::DevLog::Contains(file.string() + ": could not save " + refused, eng::LogLevel::Error));

    // Overwriting a value in place still fits, and the store carries on.
    ASSERT_TRUE(store.SetInt("Key0", 5));
    EXPECT_EQ(store.GetInt("Key0", 0), 5);

    eng::SqliteSettingsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey(refused));
    EXPECT_EQ(reopened.GetInt("Key0", 0), 5);
    for (int i = 1; i < saved; ++i) EXPECT_TRUE(reopened.HasKey("Key" + std::to_string(i))) << i;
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

TEST_F(SqliteSettingsStoreTest, ABatchThatDoesNotFitKeepsNoneOfItsValues) {
    // The first values of the batch fit; the last needs pages the cap does not allow.
    {
        eng::SqliteSettingsStore store(eng::SqliteSettingsDef{.file = file, .maxPageCount = 3});
        ASSERT_TRUE(store.SetInt("PlayerCoin", 100));
        ASSERT_TRUE(store.SetInt("CurrentLevel", 4));
        eng::SettingsBatch batch;
        batch.SetInt("PlayerCoin", 250).SetInt("CurrentLevel", 5).SetString("Note", std::string(20000, 'v'));
        EXPECT_FALSE(store.WriteBatch(batch));
        EXPECT_EQ(store.GetInt("PlayerCoin", 0), 100);
        EXPECT_EQ(store.GetInt("CurrentLevel", 1), 4);
        EXPECT_FALSE(store.HasKey("Note"));
        EXPECT_TRUE(eng::DevLog::Contains(
            file.string() + ": could not save the batch of PlayerCoin, CurrentLevel, Note",
            eng::LogLevel::Error));
        // The store carries on with the next write.
        ASSERT_TRUE(
            store.WriteBatch(eng::SettingsBatch().SetInt("PlayerCoin", 175).SetInt("CurrentLevel", 5)));
    }
    eng::SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("PlayerCoin", 0), 175);
    EXPECT_EQ(reopened.GetInt("CurrentLevel", 1), 5);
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

TEST_P(FailingDisk, AFailedWriteIsNotClaimedAsSaved) {
    {
        eng::SqliteSettingsStore store(def);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_TRUE(store.SetInt("PlayerCoin", 100));
        ASSERT_TRUE(store.SetString("LastLoginDay", "1-1-1"));

        FaultVfs::Set(GetParam());
        EXPECT_FALSE(store.SetInt("PlayerCoin", 250));
        EXPECT_FALSE(store.SetString("LastLoginDay", "2-2-2"));
        EXPECT_FALSE(store.SetInt("CurrentLevel", 2));
        EXPECT_FALSE(store.DeleteKey("PlayerCoin"));
        EXPECT_FALSE(store.DeleteAll());
        EXPECT_EQ(store.GetInt("PlayerCoin", 0), 100);
        EXPECT_EQ(store.GetString("LastLoginDay", ""), "1-1-1");
        EXPECT_FALSE(store.HasKey("CurrentLevel"));
        EXPECT_TRUE(
            eng::DevLog::Contains(file.string() + ": could not save PlayerCoin", eng::LogLevel::Error));

        // A result saved as one batch is refused whole.
        EXPECT_FALSE(
            store.WriteBatch(eng::SettingsBatch().SetInt("PlayerCoin", 300).SetInt("CurrentLevel", 3)));
        EXPECT_EQ(store.GetInt("PlayerCoin", 0), 100);
        EXPECT_FALSE(store.HasKey("CurrentLevel"));

        // The disk comes back: the same store saves again.
        FaultVfs::Set(Fault::None);
        ASSERT_TRUE(store.SetInt("PlayerCoin", 400));
    }
    eng::SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("PlayerCoin", 0), 400);
    EXPECT_EQ(SqlOn(file, "PRAGMA integrity_check"), "ok");
    // A failed sync may or may not have reached the disk; a failed write never did.
    if (GetParam() != Fault::SyncFails) {
        EXPECT_EQ(reopened.GetString("LastLoginDay", ""), "1-1-1");
        EXPECT_FALSE(reopened.HasKey("CurrentLevel"));
    }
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
                                 default:
                                     return std::string("None");
                             }
                         });

TEST_F(SqliteSettingsStoreTest, AFileThatCannotBeOpenedLeavesTheStoreClosed) {
    const fs::path nowhere = dir / "missing-folder" / "settings.db";
    eng::SqliteSettingsStore store(nowhere);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(store.MovedAsideTo().empty());
    EXPECT_TRUE(eng::DevLog::Contains(nowhere.string() + ": cannot open", eng::LogLevel::Error));
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    EXPECT_FALSE(store.SetInt("CurrentLevel", 2));
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    EXPECT_FALSE(store.DeleteAll());
}

}  // namespace
}  // namespace dl::test
