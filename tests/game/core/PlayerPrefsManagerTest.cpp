// The typed front for the saved settings: the right key and default behind every property, and no
// value kept anywhere but in the store.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/ProcessReset.h"
#include "engine/io/MemorySettingsStore.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "game/core/PlayerPrefsManager.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

class PlayerPrefsManagerTest : public dl::test::Fixture {
protected:
    eng::SettingsStore& Store() { return eng::Settings::Current(); }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
};

struct IntProperty {
    const char* key;
    int32_t fresh;
    std::function<int32_t(PlayerPrefsManager&)> get;
    std::function<void(PlayerPrefsManager&, int32_t)> set;
};

// clang-format off
#define DL_PROPERTY(name, fresh)                                  \
    IntProperty{#name, fresh,                                     \
                [](PlayerPrefsManager& p) { return p.name(); },   \
                [](PlayerPrefsManager& p, int32_t v) { p.name(v); }}
// clang-format on

const IntProperty kIntProperties[] = {
    DL_PROPERTY(CurrentLevel, 1),   DL_PROPERTY(PlayerCoin, 0),    DL_PROPERTY(BirthCountLevel, 1),
    DL_PROPERTY(BirthTimeLevel, 1), DL_PROPERTY(DiceTimeLevel, 1), DL_PROPERTY(Vibrate, 1),
    DL_PROPERTY(AdsFree, 0),        DL_PROPERTY(EnemyDiceType, 1), DL_PROPERTY(PlayerDiceType, 0),
    DL_PROPERTY(Sound, 1),          DL_PROPERTY(LoginTimes, 0),
};

TEST_F(PlayerPrefsManagerTest, AFreshInstallReadsEveryDefault) {
    for (const IntProperty& p : kIntProperties) EXPECT_EQ(p.get(Prefs()), p.fresh) << p.key;
    EXPECT_EQ(Prefs().LastLoginDay(), "0-0-0");
    // Reading writes nothing.
    for (const IntProperty& p : kIntProperties) EXPECT_FALSE(Store().HasKey(p.key)) << p.key;
}

TEST_F(PlayerPrefsManagerTest, EveryPropertyReadsAndWritesItsOwnKeyWithoutCaching) {
    for (const IntProperty& p : kIntProperties) {
        // Written by another object between two reads: the second read sees it.
        EXPECT_EQ(p.get(Prefs()), p.fresh) << p.key;
        ASSERT_TRUE(Store().SetInt(p.key, 40 + p.fresh));
        EXPECT_EQ(p.get(Prefs()), 40 + p.fresh) << p.key;
        // Values are used as stored, without range limits.
        p.set(Prefs(), -7);
        EXPECT_EQ(Store().GetInt(p.key, 0), -7) << p.key;
        EXPECT_EQ(p.get(Prefs()), -7) << p.key;
    }
    ASSERT_TRUE(Store().SetString("LastLoginDay", "2024-5-17"));
    EXPECT_EQ(Prefs().LastLoginDay(), "2024-5-17");
    Prefs().LastLoginDay("2024-5-18");
    EXPECT_EQ(Store().GetString("LastLoginDay", ""), "2024-5-18");
}

TEST_F(PlayerPrefsManagerTest, TheVibrationToggleFlipsOnlyAnExactOne) {
    auto toggle = [&] { Prefs().Vibrate(Prefs().Vibrate() != 1 ? 1 : 0); };
    EXPECT_EQ(Prefs().Vibrate(), 1);
    toggle();
    EXPECT_EQ(Prefs().Vibrate(), 0);
    toggle();
    EXPECT_EQ(Prefs().Vibrate(), 1);
    Prefs().Vibrate(5);  // anything but 1 is off, and the toggle turns it on
    toggle();
    EXPECT_EQ(Prefs().Vibrate(), 1);
}

TEST_F(PlayerPrefsManagerTest, ProgressIsKeptOnDiskAcrossRuns) {
    dl::test::TempDir dir;
    eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "settings.db"));
    Prefs().CurrentLevel(Prefs().CurrentLevel() + 1);
    Prefs().PlayerCoin(Prefs().PlayerCoin() + 150);

    // A new run: a fresh process state, the same file.
    eng::ProcessReset::ResetAll();
    EXPECT_EQ(Prefs().CurrentLevel(), 1);  // the reset put back a memory store
    eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "settings.db"));
    EXPECT_EQ(Prefs().CurrentLevel(), 2);
    EXPECT_EQ(Prefs().PlayerCoin(), 150);
}

// A write the store cannot keep yet is held: the game reads it, the setter says it is not saved,
// and a batch is held whole.
TEST_F(PlayerPrefsManagerTest, AWriteThatCannotBeSavedYetIsHeldAndSaidSo) {
    auto store = std::make_unique<eng::MemorySettingsStore>();
    eng::MemorySettingsStore& memory = *store;
    eng::Settings::Use(std::move(store));
    EXPECT_TRUE(Prefs().PlayerCoin(300));
    memory.FailWrites(true);
    EXPECT_FALSE(Prefs().PlayerCoin(450));
    EXPECT_EQ(Prefs().PlayerCoin(), 450);
    EXPECT_TRUE(memory.HasUnsavedProgress());
}

TEST_F(PlayerPrefsManagerTest, ABatchSavesItsPropertiesTogether) {
    auto store = std::make_unique<eng::MemorySettingsStore>();
    eng::MemorySettingsStore& memory = *store;
    eng::Settings::Use(std::move(store));
    PlayerPrefsManager::Batch result;
    result.PlayerCoin(150).CurrentLevel(2).BirthCountLevel(3).BirthTimeLevel(4).DiceTimeLevel(5).Int(
        "CurrentGameType", 1);
    ASSERT_TRUE(Prefs().Save(result));
    EXPECT_EQ(Prefs().PlayerCoin(), 150);
    EXPECT_EQ(Prefs().CurrentLevel(), 2);
    EXPECT_EQ(Prefs().BirthCountLevel(), 3);
    EXPECT_EQ(Prefs().BirthTimeLevel(), 4);
    EXPECT_EQ(Prefs().DiceTimeLevel(), 5);
    EXPECT_EQ(Store().GetInt("CurrentGameType", 0), 1);

    memory.FailWrites(true);
    PlayerPrefsManager::Batch next;
    next.PlayerCoin(300).CurrentLevel(3);
    EXPECT_FALSE(Prefs().Save(next));
    EXPECT_EQ(Prefs().PlayerCoin(), 300);
    EXPECT_EQ(Prefs().CurrentLevel(), 3);
    EXPECT_TRUE(memory.HasUnsavedProgress());
}

TEST_F(PlayerPrefsManagerTest, CoinSumsStopAtTheEndsOfTheRange) {
    struct Case {
        int32_t coins, change, sum;
    };
    const Case cases[] = {
        {0, 150, 150},
        {100, -100, 0},
        {INT32_MAX - 10, 150, INT32_MAX},
        {INT32_MAX, 25, INT32_MAX},
        {INT32_MIN + 5, -100, INT32_MIN},
        {INT32_MAX, INT32_MIN, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerPrefsManager::CoinSum(c.coins, c.change), c.sum) << c.coins << " + " << c.change;
}

}  // namespace
