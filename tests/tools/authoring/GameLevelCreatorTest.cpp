// The level generator: the order in which it deals units, what it leaves unplaced, and the text it
// writes.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/core/Random.h"
#include "engine/io/JsonReader.h"
#include "tests/support/Fixture.h"
#include "tools/authoring/GameLevelCreator.h"

namespace {

// Judges the generator by the level it makes and by the creator's own counts, which init lowers as
// it deals: what a count still holds afterwards was not placed. GoogleTest builds a new fixture
// for each test, so each one starts from the default settings and seed 11.
class GameLevelCreatorTest : public dl::test::Fixture {
protected:
    // Declared before creator, which takes it at construction: members are built in declaration
    // order.
    eng::Random random{11};
    GameLevelCreator creator{random};

    static int Placed(const LevelInfo& level) {
        int sum = 0;
        for (const EnemyGroup& g : level.EnemyGroups)
            for (const GroupUnit& u : g.StickmanGroups) sum += u.Count;
        // Stickmen, not units: a pair adds two and an empty size-1.5 unit adds nothing.
        return sum;
    }
    // The big units in the order they were dealt: pass after pass over the groups, each group's list
    // read back to front (the generator reverses it after dealing).
    static std::vector<GroupUnit> BigsInDealOrder(const LevelInfo& level) {
        // Undoes the reversal, so each list starts with the unit its group was dealt first. In one
        // pass a group gets a big unit, while there are any, and then a size-1.5 unit.
        std::vector<std::vector<GroupUnit>> dealt;
        for (const EnemyGroup& g : level.EnemyGroups)
            dealt.emplace_back(g.StickmanGroups.rbegin(), g.StickmanGroups.rend());
        // A read position for each group, since the last pass may stop before it has reached them
        // all.
        std::vector<size_t> next(dealt.size(), 0);
        std::vector<GroupUnit> bigs;
        // Ends after a pass that finds every list used up. Groups dealt {3.5, 1.5, 3, 1.5} and
        // {3.5, 1.5} give the big units 3.5, 3.5, 3.
        for (bool any = true; any;) {
            any = false;
            for (size_t g = 0; g < dealt.size(); ++g) {
                if (next[g] >= dealt[g].size()) continue;
                any = true;
                if (dealt[g][next[g]].StickmanPrefabType != "Stickman_x1.5")
                    bigs.push_back(dealt[g][next[g]++]);
                // Holds with or without a big unit before it: once the big ones are gone, a pass
                // deals size 1.5 alone.
                EXPECT_EQ(dealt[g][next[g]].StickmanPrefabType, "Stickman_x1.5") << "group " << g;
                ++next[g];
            }
        }
        return bigs;
    }
};

TEST_F(GameLevelCreatorTest, TheDefaultsDealTheBiggestSizesFirst) {
    creator.init();
    const LevelInfo& level = *creator.LevelInfo;
    EXPECT_EQ(level.GroupCount, 5);
    EXPECT_FLOAT_EQ(level.MaxSpaceTime, 6.0f);
    ASSERT_EQ(level.EnemyGroups.size(), 5u);
    for (int g = 0; g < 5; ++g) EXPECT_EQ(level.EnemyGroups[g].GroupId, g);

    const std::vector<GroupUnit> bigs = BigsInDealOrder(level);
    // The two biggest sizes make 14 + 17 = 31 units, so a longer list keeps the indexes below in
    // range and has smaller sizes after them. At four or fewer a deal, 188 small stickmen last for
    // at least 47 deals.
    ASSERT_GT(bigs.size(), 31u);
    // Passes 1 to 3: fourteen size-3.5 units, then seventeen size-3 units one at a time (size 3
    // may not come in pairs by default).
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(bigs[i].StickmanPrefabType, "Stickman_x3.5") << i;
    // At one big unit for each of five groups, index 14 is the last group's in pass 3 and index 30
    // the first group's in pass 7.
    for (size_t i = 14; i < 31; ++i) {
        EXPECT_EQ(bigs[i].StickmanPrefabType, "Stickman_x3") << i;
        EXPECT_EQ(bigs[i].Count, 1) << i;
    }
    // Then size 2.5 and size 2, in ones and pairs.
    bool pairs = false;
    std::string size = "Stickman_x2.5";
    for (size_t i = 31; i < bigs.size(); ++i) {
        // Switches once and never back, so a size-2.5 unit after a size-2 one fails.
        if (bigs[i].StickmanPrefabType == "Stickman_x2") size = "Stickman_x2";
        EXPECT_EQ(bigs[i].StickmanPrefabType, size) << i;
        EXPECT_TRUE(bigs[i].Count == 1 || bigs[i].Count == 2) << i;
        pairs = pairs || bigs[i].Count == 2;
    }
    // Whether a pair comes up is drawn at random, but the fixed seed makes the result repeat.
    EXPECT_TRUE(pairs);
    // Every size-1.5 release holds one to four stickmen, and the count is what was placed.
    for (const EnemyGroup& g : level.EnemyGroups)
        for (const GroupUnit& u : g.StickmanGroups)
            if (u.StickmanPrefabType == "Stickman_x1.5") {
                EXPECT_TRUE(u.Count >= 1 && u.Count <= 4) << u.Count;
            }
    EXPECT_EQ(creator.Stickman_x1_5, 0);
    EXPECT_EQ(level.EnemyCount, Placed(level));
    // All 285 stickmen of the default settings less those still in the creator. Sizes 3 and 3.5
    // need no term, as the 31 units above used them up.
    EXPECT_EQ(level.EnemyCount, 188 + 38 + 28 + 17 + 14 - creator.Stickman_x2 - creator.Stickman_x2_5);
}

// With no small stickmen the first deal is also the last: group 0 still gets its big unit and a
// size-1.5 unit of zero, and the dealing ends before group 1.
TEST_F(GameLevelCreatorTest, WithoutSmallStickmenOnlyTheFirstGroupGetsAnything) {
    creator.Stickman_x1_5 = 0;
    creator.init();
    const LevelInfo& level = *creator.LevelInfo;
    ASSERT_EQ(level.EnemyGroups.size(), 5u);
    ASSERT_EQ(level.EnemyGroups[0].StickmanGroups.size(), 2u);
    // Reversed: the empty size-1.5 unit first, then the one big unit (size 3.5, the biggest left).
    EXPECT_EQ(level.EnemyGroups[0].StickmanGroups[0].StickmanPrefabType, "Stickman_x1.5");
    EXPECT_EQ(level.EnemyGroups[0].StickmanGroups[0].Count, 0);
    EXPECT_EQ(level.EnemyGroups[0].StickmanGroups[1].StickmanPrefabType, "Stickman_x3.5");
    for (int g = 1; g < 5; ++g) EXPECT_TRUE(level.EnemyGroups[g].StickmanGroups.empty()) << g;
    EXPECT_EQ(level.EnemyCount, 1);
    EXPECT_EQ(creator.Stickman_x3_5, 13);
}

TEST_F(GameLevelCreatorTest, DealingStopsWhenTheSmallStickmenRunOut) {
    creator.GroupCount = 2;
    creator.Stickman_x1_5 = 3;
    // Equal limits leave nothing to chance: each deal takes exactly one small stickman.
    creator.Each_1_5_MinCount = creator.Each_1_5_MaxCount = 1;
    creator.Stickman_x2 = creator.Stickman_x2_5 = creator.Stickman_x3 = 0;
    creator.Stickman_x3_5 = 10;
    creator.init();
    // Three deals, three big units: seven size-3.5 stickmen are never placed.
    EXPECT_EQ(creator.Stickman_x3_5, 7);
    EXPECT_EQ(creator.LevelInfo->EnemyCount, 6);
    // The deals go to group 0, group 1 and group 0 again, at two units each.
    EXPECT_EQ(creator.LevelInfo->EnemyGroups[0].StickmanGroups.size(), 4u);
    EXPECT_EQ(creator.LevelInfo->EnemyGroups[1].StickmanGroups.size(), 2u);
}

TEST_F(GameLevelCreatorTest, ASizeComesInPairsOnlyWhenAllowedAndTwoAreLeft) {
    struct Case {
        int32_t x2;
        bool allowed;
        int32_t units;  // size-2 units dealt
    };
    // One stickman cannot make a pair even where pairs are allowed. Twelve could, so twelve single
    // units show that the setting is obeyed.
    for (Case c : {Case{1, true, 1}, Case{12, false, 12}}) {
        eng::Random r(5);
        GameLevelCreator one(r);
        one.GroupCount = 3;
        // Enough for forty deals, so the twelve size-2 stickmen cannot be left over for want of
        // small ones.
        one.Stickman_x1_5 = 40;
        one.Each_1_5_MinCount = one.Each_1_5_MaxCount = 1;
        one.Stickman_x2_5 = one.Stickman_x3 = one.Stickman_x3_5 = 0;
        one.Stickman_x2 = c.x2;
        one.BigEnableMul_2 = c.allowed;
        one.init();
        int units = 0;
        for (const EnemyGroup& g : one.LevelInfo->EnemyGroups)
            for (const GroupUnit& u : g.StickmanGroups)
                if (u.StickmanPrefabType == "Stickman_x2") {
                    ++units;
                    EXPECT_EQ(u.Count, 1);
                }
        EXPECT_EQ(units, c.units) << c.x2;
        EXPECT_EQ(one.Stickman_x2, 0);
    }
}

TEST_F(GameLevelCreatorTest, SettingsThatCannotMakeAPlayableLevelAreRefused) {
    // Each would deal for ever, deal negative stickmen, or make a level that cannot be won (a group
    // past the lane's six stands is never released).
    struct Case {
        const char* problem;  // what the dev log says, naming the setting
        // Changes a creator that otherwise has the defaults, so the named setting is what gets it
        // refused.
        void (*set)(GameLevelCreator&);
    };
    // Several cases sit just past a limit: 7 groups for 6 stands, 101 for a release of 100, and
    // 99904 small stickmen that with the 97 bigger ones make 100001. The last case lowers
    // StandCount, to show that the group limit follows it.
    const Case cases[] = {
        {"Stickman_x1_5 -1 is negative", [](GameLevelCreator& c) { c.Stickman_x1_5 = -1; }},
        {"Stickman_x3 -4 is negative", [](GameLevelCreator& c) { c.Stickman_x3 = -4; }},
        {"GroupCount 0 is below 1", [](GameLevelCreator& c) { c.GroupCount = 0; }},
        {"GroupCount -2 is below 1", [](GameLevelCreator& c) { c.GroupCount = -2; }},
        {"GroupCount 7 is more than the 6 enemy stands", [](GameLevelCreator& c) { c.GroupCount = 7; }},
        {"Each_1_5_MaxCount 0 is below 1",
         [](GameLevelCreator& c) { c.Each_1_5_MinCount = c.Each_1_5_MaxCount = 0; }},
        {"Each_1_5_MinCount 3 is above Each_1_5_MaxCount 2",
         [](GameLevelCreator& c) { c.Each_1_5_MinCount = 3, c.Each_1_5_MaxCount = 2; }},
        {"Each_1_5_MinCount -1 is negative", [](GameLevelCreator& c) { c.Each_1_5_MinCount = -1; }},
        {"MaxSpaceTime 0 is not above 0", [](GameLevelCreator& c) { c.MaxSpaceTime = 0; }},
        {"the seven counts add up to 100001, more than 100000",
         [](GameLevelCreator& c) { c.Stickman_x1_5 = 100000 - (38 + 28 + 17 + 14) + 1; }},
        {"Each_1_5_MaxCount 101 is more than the 100 stickmen the game releases at once",
         [](GameLevelCreator& c) { c.Each_1_5_MaxCount = 101; }},
        {"GroupCount 4 is more than the 3 enemy stands",
         [](GameLevelCreator& c) { c.StandCount = 3, c.GroupCount = 4; }},
    };
    EXPECT_TRUE(creator.SettingsProblems().empty()) << "the defaults make a level";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Otherwise a message logged by an earlier case could satisfy this one.
        eng::DevLog::ClearRecent();
        eng::Random r(3);
        GameLevelCreator refused(r);
        c.set(refused);
        // Taken before init, because a successful deal would use up the small stickmen.
        const int32_t small = refused.Stickman_x1_5, group = refused.GroupCount;
        EXPECT_FALSE(refused.init());
        EXPECT_FALSE(refused.LevelInfo) << "a level was made";
        EXPECT_TRUE(eng::DevLog::Contains(c.problem, eng::LogLevel::Error));
        EXPECT_EQ(refused.Stickman_x1_5, small) << "the settings are left as given";
        EXPECT_EQ(refused.GroupCount, group);
    }
}

TEST_F(GameLevelCreatorTest, TheTextIsALevelFileInKeyOrderAndTheSameSeedMakesTheSameLevel) {
    creator.init();
    const std::string text = creator.ToJson();
    EXPECT_TRUE(text.starts_with(
        R"({"EnemyCount":)" + std::to_string(creator.LevelInfo->EnemyCount) +
        R"(,"GroupCount":5,"MaxSpaceTime":6.0,"EnemyGroups":[{"GroupId":0,"StickmanGroups":[)"))
        << text.substr(0, 120);
    EXPECT_TRUE(eng::DevLog::Contains(text));

    // Reads the text back, so it must parse as a level as well as look like one.
    LevelInfo read;
    eng::JsonReader reader(text, "generated");
    ASSERT_TRUE(reader.Read(read));
    EXPECT_EQ(read.EnemyCount, creator.LevelInfo->EnemyCount);
    ASSERT_EQ(read.EnemyGroups.size(), 5u);
    EXPECT_EQ(read.EnemyGroups[3].StickmanGroups.size(),
              creator.LevelInfo->EnemyGroups[3].StickmanGroups.size());

    // A new generator with the fixture's seed, since the fixture's own has already moved on
    // through its draws.
    eng::Random again(11);
    GameLevelCreator twin(again);
    twin.init();
    EXPECT_EQ(twin.ToJson(), text);
}

}  // namespace
