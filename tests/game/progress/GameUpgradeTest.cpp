// The upgrade table and its lookups: the shipped table, the saved levels behind every answer, the
// affordability questions, and the built-in rows that stand in for a bad table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/DevLog.h"
#include "engine/io/Settings.h"
#include "engine/io/TextResources.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/GameUpgrade.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

namespace fs = std::filesystem;

// Both accessors hand back shared objects, so a level or balance written through Prefs() is what
// the next Upgrades() lookup answers from. The tests count on starting with no saved levels and 0
// coins.
class GameUpgradeTest : public dl::test::Fixture {
protected:
    GameUpgrade& Upgrades() { return GameUpgrade::Instance(); }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
};

TEST_F(GameUpgradeTest, TheShippedTableReadsCleanAndEveryLevelIsWorthItsPrice) {
    Upgrades().Init();
    EXPECT_FALSE(eng::DevLog::Contains("upgrades", eng::LogLevel::Warn));
    const PlayerUpgrade& table = *Upgrades().PlayerUpgrade();
    // The size checks are ASSERTs because the loop below indexes every list up to 14, and a
    // shorter list would be read past its end.
    ASSERT_EQ(table.BirthCountUpgrade.size(), 15u);
    ASSERT_EQ(table.BirthTimeUpgrade.size(), 15u);
    ASSERT_EQ(table.DiceTimeUpgrade.size(), 15u);
    EXPECT_GE(table.BirthCountUpgrade[0].TotalCount, 1);
    // Row i is level i + 1, and each row is compared with the one before it, so the loop starts at
    // 1. Prices must rise and intervals must fall strictly, but a count may repeat: levels 2 and 3
    // both give 2.
    for (size_t i = 1; i < 15; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GT(table.BirthCountUpgrade[i].UpdateCost, table.BirthCountUpgrade[i - 1].UpdateCost);
        EXPECT_GT(table.BirthTimeUpgrade[i].UpdateCost, table.BirthTimeUpgrade[i - 1].UpdateCost);
        EXPECT_GT(table.DiceTimeUpgrade[i].UpdateCost, table.DiceTimeUpgrade[i - 1].UpdateCost);
        EXPECT_GE(table.BirthCountUpgrade[i].TotalCount, table.BirthCountUpgrade[i - 1].TotalCount);
        EXPECT_LT(table.BirthTimeUpgrade[i].SpaceTime, table.BirthTimeUpgrade[i - 1].SpaceTime);
        EXPECT_LT(table.DiceTimeUpgrade[i].SpaceTime, table.DiceTimeUpgrade[i - 1].SpaceTime);
        // Intervals shrink with each level, so the last row comes closest to these floors: 1.6
        // against 0.5 for births and 2.4 against 1.0 for dice.
        EXPECT_GT(table.BirthTimeUpgrade[i].SpaceTime, 0.5f);
        EXPECT_GT(table.DiceTimeUpgrade[i].SpaceTime, 1.0f);
    }
    // The >= in the loop would also pass a count that never changes, so the two ends are compared
    // as well: 1 at level 1, 8 at level 15.
    EXPECT_GT(table.BirthCountUpgrade[14].TotalCount, table.BirthCountUpgrade[0].TotalCount);
}

// Nothing is saved here, and a missing level has to read as level 1, which is row 0 of each list.
TEST_F(GameUpgradeTest, AFreshInstallLooksUpLevelOne) {
    Upgrades().Init();
    EXPECT_EQ(Upgrades().GetBirthCount(), 1);
    EXPECT_FLOAT_EQ(Upgrades().GetBirthSpaceTime(), 3.5f);
    EXPECT_FLOAT_EQ(Upgrades().GetDiceSpaceTime(), 5.5f);
    EXPECT_EQ(Upgrades().GetUpgradeBirthCountCost(), 100);
    EXPECT_EQ(Upgrades().GetUpgradeBirthTimeCost(), 120);
    EXPECT_EQ(Upgrades().GetUpgradeDiceTimeCost(), 150);
}

TEST_F(GameUpgradeTest, SavedLevelsOutsideOneToFifteenLookUpTheNearestEnd) {
    Upgrades().Init();
    struct Case {
        int32_t saved, count, cost;
    };
    // -3 and 0 fall back to row 0 (count 1, price 100), and 99 to row 14 (count 8, price 3600).
    // Levels 2 and 15 are in range and show that the clamp leaves them alone.
    for (Case c :
         {Case{-3, 1, 100}, Case{0, 1, 100}, Case{2, 2, 250}, Case{15, 8, 3600}, Case{99, 8, 3600}}) {
        Prefs().BirthCountLevel(c.saved);
        EXPECT_EQ(Upgrades().GetBirthCount(), c.count) << c.saved;
        EXPECT_EQ(Upgrades().GetUpgradeBirthCountCost(), c.cost) << c.saved;
    }
    // The other two upgrades are tried at one end each: -1 gives the level-1 interval 3.5, and 16
    // gives the level-15 interval 2.4.
    Prefs().BirthTimeLevel(-1);
    Prefs().DiceTimeLevel(16);
    EXPECT_FLOAT_EQ(Upgrades().GetBirthSpaceTime(), 3.5f);
    EXPECT_FLOAT_EQ(Upgrades().GetDiceSpaceTime(), 2.4f);
    // Looking up writes nothing back.
    EXPECT_EQ(Prefs().BirthTimeLevel(), -1);
}

// The three upgrades at levels of their own: each value and price is read from that upgrade's own
// row at its own saved level, and the balance that unlocks a purchase is the cheapest of the three
// (the shipped table's figures).
TEST_F(GameUpgradeTest, EachUpgradeReadsItsOwnRowAtItsOwnLevel) {
    Upgrades().Init();
    struct Case {
        int32_t countLevel, timeLevel, diceLevel;
        int32_t count;
        float birthSpace, diceSpace;
        int32_t countCost, timeCost, diceCost;
    };
    // The three levels differ within each case, so a lookup that used another upgrade's level or
    // list would give a wrong figure. The cheapest price belongs to the count in the first and
    // third cases, to the birth time in the second and to the dice time in the fourth.
    for (const Case c :
         {Case{3, 7, 11, 2, 2.6f, 3.1f, 400, 1500, 2475}, Case{12, 2, 5, 7, 3.35f, 4.5f, 2700, 250, 750},
          Case{1, 15, 9, 1, 1.6f, 3.5f, 100, 3630, 2025}, Case{14, 6, 1, 8, 2.75f, 5.5f, 3300, 850, 150}}) {
        SCOPED_TRACE(std::to_string(c.countLevel) + "/" + std::to_string(c.timeLevel) + "/" +
                     std::to_string(c.diceLevel));
        Prefs().BirthCountLevel(c.countLevel);
        Prefs().BirthTimeLevel(c.timeLevel);
        Prefs().DiceTimeLevel(c.diceLevel);
        EXPECT_EQ(Upgrades().GetBirthCount(), c.count);
        EXPECT_FLOAT_EQ(Upgrades().GetBirthSpaceTime(), c.birthSpace);
        EXPECT_FLOAT_EQ(Upgrades().GetDiceSpaceTime(), c.diceSpace);
        EXPECT_EQ(Upgrades().GetUpgradeBirthCountCost(), c.countCost);
        EXPECT_EQ(Upgrades().GetUpgradeBirthTimeCost(), c.timeCost);
        EXPECT_EQ(Upgrades().GetUpgradeDiceTimeCost(), c.diceCost);
        // For levels 3/7/11 the prices are 400, 1500 and 2475, so the limit is 400: 399 coins
        // unlock nothing, and exactly 400 are enough.
        const int32_t cheapest = std::min({c.countCost, c.timeCost, c.diceCost});
        Prefs().PlayerCoin(cheapest - 1);
        EXPECT_FALSE(Upgrades().EnableUpgrade());
        Prefs().PlayerCoin(cheapest);
        EXPECT_TRUE(Upgrades().EnableUpgrade());
    }
}

TEST_F(GameUpgradeTest, ALevelRaiseStopsAtFifteen) {
    Prefs().BirthCountLevel(14);
    Upgrades().UpgradeBirthCount();
    EXPECT_EQ(Prefs().BirthCountLevel(), 15);
    // The level is already 15, so this second raise must leave it there and not save 16.
    Upgrades().UpgradeBirthCount();
    EXPECT_EQ(Prefs().BirthCountLevel(), 15);

    // No birth-time level was saved, so it counts as 1 and one raise saves 2.
    Upgrades().UpgradeBirthTime();
    EXPECT_EQ(Prefs().BirthTimeLevel(), 2);
    // A saved level below 1 counts as 1, so one raise makes it 2.
    Prefs().DiceTimeLevel(-4);
    Upgrades().UpgradeDiceTime();
    EXPECT_EQ(Prefs().DiceTimeLevel(), 2);
    EXPECT_EQ(Prefs().PlayerCoin(), 0);  // raising a level is not paying for it
}

TEST_F(GameUpgradeTest, AffordabilityLooksAtPricesBelowTheTopLevel) {
    Upgrades().Init();
    EXPECT_FALSE(Upgrades().EnableUpgrade());
    // One coin short of the lowest level-1 price; the three are 100, 120 and 150.
    Prefs().PlayerCoin(99);
    EXPECT_FALSE(Upgrades().EnableUpgrade());
    Prefs().PlayerCoin(100);  // exactly the spawn-count price
    EXPECT_TRUE(Upgrades().EnableUpgrade());
    EXPECT_TRUE(Upgrades().EnableUpgradeBirthCount());
    EXPECT_TRUE(Upgrades().EnableShowUpgradeBirthCountTip());

    // Every upgrade at 15: the last prices are shown but buy nothing, so no balance makes one due.
    Prefs().BirthCountLevel(15);
    Prefs().BirthTimeLevel(15);
    Prefs().DiceTimeLevel(15);
    // Far more than any last-row price, so the refusal below can only come from the levels and not
    // from the balance.
    Prefs().PlayerCoin(100000);
    EXPECT_FALSE(Upgrades().EnableUpgrade());
    Prefs().PlayerCoin(2399);
    EXPECT_FALSE(Upgrades().EnableUpgradeBirthCount());

    // The spawn-count tip goes from level 4 on, whatever the balance.
    Prefs().PlayerCoin(100000);
    // Levels 3 and 4 sit on either side of the limit. The balance covers the price at each level
    // tried, so only the level decides the answer.
    for (int32_t level : {1, 3, 4, 15}) {
        Prefs().BirthCountLevel(level);
        EXPECT_EQ(Upgrades().EnableShowUpgradeBirthCountTip(), level < 4) << level;
    }
}

// Reads the table from a temporary folder instead of the shipped data. A test calls Write() before
// the first Init() or lookup, because that is when the file is read.
class BadTable : public GameUpgradeTest {
protected:
    void SetUp() override {
        GameUpgradeTest::SetUp();
        // An ofstream creates a file but not its folder, so without this line Write() would fail
        // without a word and the tests would see a missing file.
        fs::create_directories(dir / "Upgrade");
        eng::TextResources::SetDataFolder(dir.Path());
    }
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before Init() opens the file.
    void Write(const std::string& text) { std::ofstream(dir / "Upgrade/PlayerUpgrade.json") << text; }
    static bool Logged(const std::string& text) { return eng::DevLog::Contains(text, eng::LogLevel::Error); }
    dl::test::TempDir dir;
};

// A table of `rows` rows per upgrade with made-up values: count 20 + i, interval 9 − 0.5 i, price 7 + i.
std::string MadeUp(int rows, const std::string& countRow2, const std::string& timeRow1,
                   const std::string& diceRow4) {
    // Builds one JSON list. The row at index badRow is the given text, put in as it stands; the
    // others come from the value function and the price 7 + i. A badRow at or beyond `rows` would
    // never appear.
    auto list = [&](const char* name, const char* key, auto value, int badRow, const std::string& bad) {
        std::string text = std::string("\"") + name + "\": [";
        for (int i = 0; i < rows; ++i) {
            if (i) text += ", ";
            text += i == badRow ? bad
                                : "{\"" + std::string(key) + "\": " + value(i) +
                                      ", \"UpdateCost\": " + std::to_string(7 + i) + "}";
        }
        return text + "]";
    };
    auto count = [](int i) { return std::to_string(20 + i); };
    // Stays above 0 for a full table: the last of 15 rows gives 9 - 0.5 * 14 = 2.
    auto time = [](int i) { return std::to_string(9 - 0.5 * i); };
    // The given rows land at indexes 2, 1 and 4, that is levels 3, 2 and 5, so each message and
    // each replaced row can be told apart.
    return "{" + list("BirthCountUpgrade", "TotalCount", count, 2, countRow2) + ", " +
           list("BirthTimeUpgrade", "SpaceTime", time, 1, timeRow1) + ", " +
           list("DiceTimeUpgrade", "SpaceTime", time, 4, diceRow4) + "}";
}

TEST_F(BadTable, BadRowsAreReplacedByTheBuiltInRowOfTheirLevel) {
    // Three kinds of bad row: a negative price, an interval of 0 and a price of the wrong type.
    // Each has one good field, which must be dropped together with the bad one.
    Write(MadeUp(15, R"({"TotalCount": 4, "UpdateCost": -5})", R"({"SpaceTime": 0, "UpdateCost": 8})",
                 R"({"SpaceTime": 2, "UpdateCost": "cheap"})"));
    Upgrades().Init();
    const PlayerUpgrade& table = *Upgrades().PlayerUpgrade();
    const PlayerUpgrade builtIn = GameUpgrade::BuiltInTable();
    // Good rows are the file's.
    EXPECT_EQ(table.BirthCountUpgrade[1].TotalCount, 21);
    // Row 1 of the made-up list: count 20 + 1 = 21 and price 7 + 1 = 8.
    EXPECT_EQ(table.BirthCountUpgrade[1].UpdateCost, 8);
    // Bad rows are the built-in ones, whole.
    EXPECT_EQ(table.BirthCountUpgrade[2].TotalCount, builtIn.BirthCountUpgrade[2].TotalCount);
    EXPECT_EQ(table.BirthCountUpgrade[2].UpdateCost, builtIn.BirthCountUpgrade[2].UpdateCost);
    EXPECT_FLOAT_EQ(table.BirthTimeUpgrade[1].SpaceTime, builtIn.BirthTimeUpgrade[1].SpaceTime);
    EXPECT_FLOAT_EQ(table.DiceTimeUpgrade[4].SpaceTime, builtIn.DiceTimeUpgrade[4].SpaceTime);
    EXPECT_EQ(table.DiceTimeUpgrade[4].UpdateCost, builtIn.DiceTimeUpgrade[4].UpdateCost);

    // Messages give the list index and the level, which is one higher: index 2 is level 3.
    EXPECT_TRUE(
        Logged("Upgrade/PlayerUpgrade.json: BirthCountUpgrade[2] UpdateCost -5 is negative; level 3"));
    EXPECT_TRUE(
        Logged("Upgrade/PlayerUpgrade.json: BirthTimeUpgrade[1] SpaceTime 0 is not above 0; level 2"));
    // A field of the wrong type is logged twice, first for the field itself and then for the row
    // that could not be read.
    EXPECT_TRUE(Logged("Upgrade/PlayerUpgrade.json: DiceTimeUpgrade[4].UpdateCost is not an integer"));
    EXPECT_TRUE(Logged("Upgrade/PlayerUpgrade.json: DiceTimeUpgrade[4] did not read; level 5"));

    // Level 3 reads row 2, so the lookup must give the built-in price and not the file's -5.
    Prefs().BirthCountLevel(3);
    EXPECT_EQ(Upgrades().GetUpgradeBirthCountCost(), builtIn.BirthCountUpgrade[2].UpdateCost);
}

TEST_F(BadTable, MissingRowsAndAMissingFileUseTheBuiltInRows) {
    // Only the count row is bad here. All three lists stop at 12 rows, so levels 13 to 15 have to
    // be filled in.
    Write(MadeUp(12, R"({"TotalCount": -1, "UpdateCost": 9})", R"({"SpaceTime": 2, "UpdateCost": 8})",
                 R"({"SpaceTime": 2, "UpdateCost": 11})"));
    Upgrades().Init();
    EXPECT_TRUE(Logged("Upgrade/PlayerUpgrade.json: BirthCountUpgrade has 12 rows, not 15; levels 13 to 15"));
    EXPECT_TRUE(Logged("BirthCountUpgrade[2] TotalCount -1 is negative"));
    ASSERT_EQ(Upgrades().PlayerUpgrade()->DiceTimeUpgrade.size(), 15u);
    // The last level the file covers: row 11 holds 20 + 11 = 31.
    Prefs().BirthCountLevel(12);
    EXPECT_EQ(Upgrades().GetBirthCount(), 31);
    // Level 13 is index 12, the first row the file lacks.
    Prefs().BirthCountLevel(13);
    EXPECT_EQ(Upgrades().GetBirthCount(), GameUpgrade::BuiltInTable().BirthCountUpgrade[12].TotalCount);

    fs::remove(dir / "Upgrade/PlayerUpgrade.json");
    // Clears the messages of the first Init(), so the check below sees only what the second one
    // logs.
    eng::DevLog::ClearRecent();
    // A second Init() reads the file again; with the file gone, each list counts as having 0 rows.
    // The saved level is still 13, hence index 12 below.
    Upgrades().Init();
    EXPECT_TRUE(Logged("BirthCountUpgrade has 0 rows"));
    EXPECT_EQ(Upgrades().GetBirthCount(), GameUpgrade::BuiltInTable().BirthCountUpgrade[12].TotalCount);
}

TEST_F(BadTable, ALookupBeforeInitReadsTheTable) {
    Write(MadeUp(15, R"({"TotalCount": 22, "UpdateCost": 9})", R"({"SpaceTime": 2, "UpdateCost": 8})",
                 R"({"SpaceTime": 2, "UpdateCost": 11})"));
    // Asking for the table does not load it, so the pointer is null until Init() or a value lookup
    // has run.
    EXPECT_EQ(Upgrades().PlayerUpgrade(), nullptr);
    // 20 is the made-up count of row 0, where the shipped table has 1, so this value can only come
    // from the file written above.
    EXPECT_EQ(Upgrades().GetBirthCount(), 20);
    EXPECT_NE(Upgrades().PlayerUpgrade(), nullptr);
}

}  // namespace
