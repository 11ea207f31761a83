// The contract every settings store keeps, checked on the memory store and on the SQLite store.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/DevLog.h"
#include "engine/io/MemorySettingsStore.h"
#include "engine/io/SqliteSettingsStore.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace dl::test {
namespace {

// Runs the same tests against each store named in the instantiation at the end, so that callers
// can swap one for the other. A StoreKind pairs a label with a factory, and the fixture calls that
// factory with its own temporary folder before the test body runs. From then on the tests see only
// the eng::SettingsStore interface. googletest builds a new fixture for each test and each store,
// so no written value carries over from one test to the next.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<eng::SettingsStore>(const TempDir&)> make;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoreKind; failure messages then show the label instead of raw bytes.
void PrintTo(const StoreKind& k, std::ostream* os) {
    *os << k.name;
}

class SettingsStoreContract : public Fixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        store = GetParam().make(dir);
    }
    // Declared before the store, so it is destroyed after it: the database is closed while its
    // folder is still there.
    TempDir dir;
    std::unique_ptr<eng::SettingsStore> store;
};

TEST_P(SettingsStoreContract, AbsentKeysReadAsTheirDefault) {
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    // With no default given, an absent integer reads as 0.
    EXPECT_EQ(store->GetInt("PlayerCoin"), 0);
    EXPECT_EQ(store->GetString("LastLoginDay", "0-0-0"), "0-0-0");
    // The reads above must not have created the key by storing their default.
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
}

TEST_P(SettingsStoreContract, WrittenValuesReadBackWholeAtTheLimits) {
    // The default 7 in the read is none of these values, so a lost write cannot pass for a good
    // one.
    for (int32_t v : {0, 1, -1, INT32_MAX, INT32_MIN}) {
        ASSERT_TRUE(store->SetInt("PlayerCoin", v));
        EXPECT_EQ(store->GetInt("PlayerCoin", 7), v);
    }
    const char raw[] = "\xE2\x9C\x93 tick, quote ' and a NUL \0 inside";
    // The explicit length drops only the final terminator; building from the bare pointer would
    // stop at the inner NUL and never test the text after it.
    const std::string odd(raw, sizeof raw - 1);
    // The empty string has to come back as "", not as the default: stored but empty differs from
    // absent.
    for (const std::string& s : {std::string(), std::string("2024-5-17"), odd, std::string(5000, 'x')}) {
        ASSERT_TRUE(store->SetString("LastLoginDay", s));
        EXPECT_EQ(store->GetString("LastLoginDay", "0-0-0"), s);
    }
    EXPECT_TRUE(store->HasKey("PlayerCoin"));
}

TEST_P(SettingsStoreContract, AValueOfTheOtherKindReadsAsTheDefaultAndIsReportedOnce) {
    ASSERT_TRUE(store->SetString("CurrentLevel", "seven"));
    ASSERT_TRUE(store->SetInt("LastLoginDay", 20240517));
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    // Read twice on purpose: the count below expects a single log line for both.
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store->GetString("LastLoginDay", "0-0-0"), "0-0-0");
    // A value of the wrong kind still counts as present, although reading it gives the default.
    EXPECT_TRUE(store->HasKey("CurrentLevel"));

    int lines = 0;
    for (const eng::LogLine& line : eng::DevLog::Recent())
        if (line.level == eng::LogLevel::Error &&
            line.text.find("CurrentLevel holds text") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(eng::DevLog::Contains("LastLoginDay holds an integer, not text"));

    // Writing the right kind heals the key, and the dev log keeps what it replaced.
    ASSERT_TRUE(store->SetInt("CurrentLevel", 4));
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 4);
    EXPECT_TRUE(eng::DevLog::Contains("CurrentLevel held the text \"seven\", which the game could not read"));
}

// Numbers typed as text read as their number, held to the 32-bit range, in every store alike.
TEST_P(SettingsStoreContract, NumericTextReadsAsItsNumber) {
    struct Case {
        const char* text;
        int32_t reads;
    };
    // The read passes 1 as its default, so rows expecting 1 are texts refused as numbers. Outer
    // spaces and a sign are accepted, while inner spaces, trailing letters and hex are not.
    // 99999999999 exceeds INT32_MAX and is held to it; the long negative one does not fit in 64
    // bits either and must still end at INT32_MIN.
    const Case cases[] = {{"5000", 5000},
                          {" 42 ", 42},
                          {"-7", -7},
                          {"+8", 8},
                          {"99999999999", INT32_MAX},
                          {"-99999999999999999999", INT32_MIN},
                          {"5000x", 1},
                          {"", 1},
                          {"4 2", 1},
                          {"0x10", 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(store->SetString("CurrentLevel", c.text));
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), c.reads) << '"' << c.text << '"';
    }
}

TEST_P(SettingsStoreContract, DeletingKeysBringsBackDefaults) {
    ASSERT_TRUE(store->SetInt("PlayerCoin", 150));
    ASSERT_TRUE(store->SetInt("Vibrate", 0));
    ASSERT_TRUE(store->SetString("LastLoginDay", "1-2-3"));

    EXPECT_TRUE(store->DeleteKey("PlayerCoin"));
    // Deleting a key that was never there counts as success.
    EXPECT_TRUE(store->DeleteKey("NeverWritten"));
    EXPECT_FALSE(store->HasKey("PlayerCoin"));
    EXPECT_EQ(store->GetInt("PlayerCoin", 0), 0);
    // The stored 0 differs from the default 1, which shows that deleting one key left this one
    // alone.
    EXPECT_EQ(store->GetInt("Vibrate", 1), 0);

    EXPECT_TRUE(store->DeleteAll());
    EXPECT_EQ(store->GetInt("Vibrate", 1), 1);
    EXPECT_EQ(store->GetString("LastLoginDay", "0-0-0"), "0-0-0");
    EXPECT_FALSE(store->HasKey("LastLoginDay"));
}

TEST_P(SettingsStoreContract, ABatchKeepsEveryValueInOrder) {
    ASSERT_TRUE(store->SetInt("PlayerCoin", 100));
    eng::SettingsBatch batch;
    batch.SetInt("PlayerCoin", 250)
        .SetInt("CurrentLevel", 3)
        .SetString("LastLoginDay", "2024-5-17")
        .SetInt("CurrentGameType", 0)
        .SetInt("CurrentGameType", 1);  // the last value of a key given twice wins
    ASSERT_TRUE(store->WriteBatch(batch));
    EXPECT_EQ(store->GetInt("PlayerCoin", 0), 250);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 3);
    EXPECT_EQ(store->GetString("LastLoginDay", "0-0-0"), "2024-5-17");
    // The default equals the earlier of the two values, so only the later one, 1, can pass.
    EXPECT_EQ(store->GetInt("CurrentGameType", 0), 1);

    // A batch heals a key that held the other kind, like a single write.
    ASSERT_TRUE(store->SetString("Vibrate", "on"));
    ASSERT_TRUE(store->WriteBatch(eng::SettingsBatch().SetInt("Vibrate", 0)));
    EXPECT_EQ(store->GetInt("Vibrate", 1), 0);

    // The empty key is a key in a batch too.
    ASSERT_TRUE(store->WriteBatch(eng::SettingsBatch().SetInt(std::string_view{}, 9)));
    EXPECT_EQ(store->GetInt("", 0), 9);

    // An empty batch succeeds and changes nothing: PlayerCoin is still 250 from the first batch.
    EXPECT_TRUE(store->WriteBatch(eng::SettingsBatch()));
    EXPECT_EQ(store->GetInt("PlayerCoin", 0), 250);
}

// A key built from nothing (a default string_view, as a caller's empty field gives) is the empty
// key, like "", in every store.
TEST_P(SettingsStoreContract, AnEmptyKeyIsAKeyLikeAnyOther) {
    // A default string_view has a null data pointer as well as zero length, unlike "", which
    // points at a terminator.
    const std::string_view none;
    ASSERT_TRUE(store->SetInt(none, 5));
    EXPECT_EQ(store->GetInt("", 0), 5);
    EXPECT_TRUE(store->HasKey(none));
    // Here the null view is the value: it must be stored as empty text, so the read below gives ""
    // and not its default "x".
    ASSERT_TRUE(store->SetString("", none));
    EXPECT_EQ(store->GetString(none, "x"), "");
    EXPECT_TRUE(store->DeleteKey(none));
    EXPECT_FALSE(store->HasKey(""));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const TempDir&) { return std::make_unique<eng::MemorySettingsStore>(); }},
                      StoreKind{"Sqlite",
                                [](const TempDir& d) {
                                    // The file lies in the fixture's own folder, so each test
                                    // opens a new database.
                                    return std::make_unique<eng::SqliteSettingsStore>(d / "settings.db");
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace dl::test
