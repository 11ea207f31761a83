// Level definitions by number: reading, the cache, the checks that keep every level playable, the
// stand-in for a bad file and the late band past the last file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/io/TextResources.h"
#include "game/ai/GameLevel.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

namespace fs = std::filesystem;

class GameLevelTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        fs::create_directories(dir / "Levels");
        eng::TextResources::SetDataFolder(dir.Path());
    }
    void Write(int n, const std::string& text) {
        std::ofstream(dir / ("Levels/level_" + std::to_string(n) + ".json")) << text;
    }
    // A good level of `count` small stickmen on one stand.
    static std::string Small(int count) {
        return R"({"EnemyCount": )" + std::to_string(count) +
               R"(, "GroupCount": 1, "MaxSpaceTime": 6, "EnemyGroups": [{"GroupId": 0, "StickmanGroups": [)" +
               R"({"StickmanPrefabType": "Stickman_x1.5", "Count": )" + std::to_string(count) + "}]}]}";
    }
    static bool Logged(const std::string& text) { return eng::DevLog::Contains(text, eng::LogLevel::Warn); }

    GameLevel& Levels() { return GameLevel::Instance(); }
    dl::test::TempDir dir;
};

TEST_F(GameLevelTest, ALevelIsReadOnceAndTheSameRecordIsHandedOut) {
    Write(3, R"({"EnemyCount": 6, "GroupCount": 2, "MaxSpaceTime": 3.5, "EnemyGroups": [
        {"GroupId": 0, "StickmanGroups": [{"StickmanPrefabType": "Stickman_x2.5", "Count": 4}]},
        {"GroupId": 1, "StickmanGroups": [{"StickmanPrefabType": "Stickman_x1", "Count": 1},
                                          {"StickmanPrefabType": "Stickman_x5", "Count": 1}]}]})");
    const LevelInfo& first = Levels().GetLevelInfoByIndex(3);
    EXPECT_EQ(first.EnemyCount, 6);
    EXPECT_EQ(first.GroupCount, 2);
    EXPECT_FLOAT_EQ(first.MaxSpaceTime, 3.5f);
    ASSERT_EQ(first.EnemyGroups.size(), 2u);
    EXPECT_EQ(first.EnemyGroups[1].GroupId, 1);
    ASSERT_EQ(first.EnemyGroups[0].StickmanGroups.size(), 1u);
    EXPECT_EQ(first.EnemyGroups[0].StickmanGroups[0].StickmanPrefabType, "Stickman_x2.5");
    EXPECT_EQ(first.EnemyGroups[0].StickmanGroups[0].Count, 4);
    ASSERT_EQ(first.EnemyGroups[1].StickmanGroups.size(), 2u);
    EXPECT_EQ(first.EnemyGroups[1].StickmanGroups[1].StickmanPrefabType, "Stickman_x5");
    EXPECT_TRUE(Levels().LevelDic.contains("level_3"));

    // The file changes on disk: the cached record is what plays, the very same object.
    Write(3, Small(1));
    const LevelInfo& again = Levels().GetLevelInfoByIndex(3);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.EnemyCount, 6);
    EXPECT_FALSE(Logged("levels"));
}

struct BadField {
    const char* name;
    const char* level;  // a level file with one fault
    int enemyCount;     // the count that plays
    int groupCount;
    float maxSpaceTime;
    std::vector<int> unitsPerGroup;
    const char* line;  // what the dev log says, after the file name
};

void PrintTo(const BadField& b, std::ostream* os) {
    *os << b.name;
}

class LevelChecks : public GameLevelTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(LevelChecks, AreMendedWithALineNamingFileAndField) {
    Write(1, GetParam().level);
    const LevelInfo& level = Levels().GetLevelInfoByIndex(1);
    EXPECT_EQ(level.EnemyCount, GetParam().enemyCount);
    EXPECT_EQ(level.GroupCount, GetParam().groupCount);
    EXPECT_FLOAT_EQ(level.MaxSpaceTime, GetParam().maxSpaceTime);
    ASSERT_EQ(level.EnemyGroups.size(), GetParam().unitsPerGroup.size());
    for (size_t g = 0; g < level.EnemyGroups.size(); ++g)
        EXPECT_EQ(static_cast<int>(level.EnemyGroups[g].StickmanGroups.size()), GetParam().unitsPerGroup[g])
            << g;
    EXPECT_TRUE(Logged(std::string("Levels/level_1.json: ") + GetParam().line)) << GetParam().line;
}

// Each file holds two groups: {x1.5 ×2, x2 ×1} and {x1.5 ×3}, with one fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelChecks,
    ::testing::Values(
        BadField{"UnknownSizeClass",
                 R"({"EnemyCount": 6, "GroupCount": 2, "MaxSpaceTime": 5, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2},
                                        {"StickmanPrefabType": "Stickman_x7", "Count": 1}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 3}]}]})",
                 5,
                 2,
                 5,
                 {1, 1},
                 "EnemyGroups[0].StickmanGroups[1].StickmanPrefabType \"Stickman_x7\" is not a size class"},
        BadField{"NegativeCount",
                 R"({"EnemyCount": 6, "GroupCount": 2, "MaxSpaceTime": 5, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2},
                                        {"StickmanPrefabType": "Stickman_x2", "Count": 1}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": -3}]}]})",
                 3,
                 2,
                 5,
                 {2, 0},
                 "EnemyGroups[1].StickmanGroups[0].Count -3 is negative"},
        BadField{"HugeCount",
                 R"({"EnemyCount": 1000003, "GroupCount": 2, "MaxSpaceTime": 5, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 1000000},
                                        {"StickmanPrefabType": "Stickman_x2", "Count": 0}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 3}]}]})",
                 103,
                 2,
                 5,
                 {2, 1},
                 "EnemyGroups[0].StickmanGroups[0].Count 1000000 is more than 100"},
        BadField{"ZeroSpaceTime",
                 R"({"EnemyCount": 6, "GroupCount": 2, "MaxSpaceTime": 0, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2},
                                        {"StickmanPrefabType": "Stickman_x2", "Count": 1}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 3}]}]})",
                 6,
                 2,
                 GameLevel::MinSpaceTime,
                 {2, 1},
                 "MaxSpaceTime 0 is not above 0; using 1 s"},
        BadField{"NegativeSpaceTime",
                 R"({"EnemyCount": 6, "GroupCount": 2, "MaxSpaceTime": -2.5, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2},
                                        {"StickmanPrefabType": "Stickman_x2", "Count": 1}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 3}]}]})",
                 6,
                 2,
                 GameLevel::MinSpaceTime,
                 {2, 1},
                 "MaxSpaceTime -2.5 is not above 0"},
        BadField{"EnemyCountTooHigh",
                 R"({"EnemyCount": 9, "GroupCount": 2, "MaxSpaceTime": 5, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2},
                                        {"StickmanPrefabType": "Stickman_x2", "Count": 1}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 3}]}]})",
                 6,
                 2,
                 5,
                 {2, 1},
                 "EnemyCount 9 differs from the 6 stickmen in EnemyGroups"},
        BadField{"EnemyCountAbsent",
                 R"({"GroupCount": 2, "MaxSpaceTime": 5, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2},
                                        {"StickmanPrefabType": "Stickman_x2", "Count": 1}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 3}]}]})",
                 6,
                 2,
                 5,
                 {2, 1},
                 "EnemyCount 0 differs from the 6 stickmen"},
        BadField{"GroupCountWrong",
                 R"({"EnemyCount": 6, "GroupCount": 5, "MaxSpaceTime": 5, "EnemyGroups": [
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2},
                                        {"StickmanPrefabType": "Stickman_x2", "Count": 1}]},
                    {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 3}]}]})",
                 6,
                 2,
                 5,
                 {2, 1},
                 "GroupCount 5 differs from the 2 groups in EnemyGroups"}),
    [](const ::testing::TestParamInfo<BadField>& p) { return std::string(p.param.name); });

TEST_F(GameLevelTest, ABadFilePlaysTheNearestEarlierGoodLevel) {
    Write(1, Small(3));
    // Level 2 is missing.
    Write(3, "{ this is not json");
    Write(4, R"({"EnemyCount": 2, "GroupCount": 1, "MaxSpaceTime": 6, "EnemyGroups": [
        {"StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": "two"}]}]})");
    Write(5, R"({"EnemyCount": 0, "GroupCount": 0, "MaxSpaceTime": 6})");  // nothing to fight
    Write(6, Small(6));

    for (int n : {2, 3, 4, 5}) {
        const LevelInfo& level = Levels().GetLevelInfoByIndex(n);
        EXPECT_EQ(level.EnemyCount, 3) << "level " << n;
        ASSERT_EQ(level.EnemyGroups.size(), 1u) << "level " << n;
    }
    EXPECT_EQ(Levels().GetLevelInfoByIndex(6).EnemyCount, 6);

    EXPECT_TRUE(Logged("Levels/level_2: cannot be played; level 2 plays level 1 instead"));
    EXPECT_TRUE(Logged("Levels/level_3.json: cannot be played; level 3 plays level 1 instead"));
    EXPECT_TRUE(Logged("Levels/level_4.json: EnemyGroups[0].StickmanGroups[0].Count is not an integer"));
    EXPECT_TRUE(Logged("Levels/level_4.json: cannot be played; level 4 plays level 1 instead"));
    EXPECT_TRUE(Logged("Levels/level_5.json: EnemyGroups holds no enemy to fight"));

    // A bad file is reported once, not on every replay.
    eng::DevLog::ClearRecent();
    Levels().GetLevelInfoByIndex(3);
    EXPECT_FALSE(Logged("levels"));
}

TEST_F(GameLevelTest, WithoutAnyGoodEarlierLevelTheBuiltInLevelPlays) {
    Write(1, R"({"EnemyCount": 5, "GroupCount": 1, "MaxSpaceTime": 6, "EnemyGroups": [{"GroupId": 0}]})");
    Write(2, Small(4));
    const LevelInfo& level = Levels().GetLevelInfoByIndex(1);
    const LevelInfo builtIn = GameLevel::BuiltInLevel();
    EXPECT_EQ(level.EnemyCount, builtIn.EnemyCount);
    EXPECT_EQ(level.EnemyGroups.size(), builtIn.EnemyGroups.size());
    EXPECT_TRUE(Logged("Levels/level_1.json: cannot be played; level 1 plays the built-in level instead"));
    EXPECT_EQ(Levels().GetLevelInfoByIndex(2).EnemyCount, 4);

    // The built-in level itself is a fair one: its count is what its groups hold.
    int held = 0;
    for (const EnemyGroup& g : builtIn.EnemyGroups)
        for (const GroupUnit& u : g.StickmanGroups) held += u.Count;
    EXPECT_EQ(held, builtIn.EnemyCount);
    EXPECT_EQ(builtIn.GroupCount, static_cast<int>(builtIn.EnemyGroups.size()));
}

TEST_F(GameLevelTest, LevelsPastTheLastFileReplayTheLateBand) {
    for (int n = 1; n <= 25; ++n) Write(n, Small(n));
    std::ofstream(dir / "Levels/notes.txt") << "not a level";
    std::ofstream(dir / "Levels/level_07.json") << "not a level number";
    EXPECT_EQ(Levels().LastLevel(), 25);
    struct Case {
        int level, file;
    };
    for (Case c : {Case{-4, 1}, Case{0, 1}, Case{1, 1}, Case{25, 25}, Case{26, 6}, Case{45, 25}, Case{46, 6},
                   Case{2147483647, 7}}) {
        EXPECT_EQ(Levels().FileLevel(c.level), c.file) << c.level;
        EXPECT_EQ(Levels().GetLevelInfoByIndex(c.level).EnemyCount, c.file) << c.level;
    }
    EXPECT_EQ(&Levels().GetLevelInfoByIndex(46), &Levels().GetLevelInfoByIndex(6));
}

// A level file far past the others (a mistyped number, a file left from another set) is not the last
// level: levels past the real last one still replay the late band, and a far saved level plays at
// once, with no walk back through every missing level before it.
TEST_F(GameLevelTest, AStrayFarFileIsNotTheLastLevel) {
    for (int n = 1; n <= 60; ++n) Write(n, Small(n));
    Write(15000, Small(99));
    EXPECT_EQ(Levels().LastLevel(), 60);
    EXPECT_TRUE(eng::DevLog::Contains("level_15000 on lie past a gap of more than 20 levels after level 60",
                                      eng::LogLevel::Error));
    struct Case {
        int level, file;
    };
    // Past 60 the late band 41-60 plays in turn: 61 + 13938 = 14999 is 18 levels into a band.
    for (Case c : {Case{60, 60}, Case{61, 41}, Case{14999, 59}, Case{15000, 60}, Case{15001, 41}}) {
        EXPECT_EQ(Levels().FileLevel(c.level), c.file) << c.level;
        EXPECT_EQ(Levels().GetLevelInfoByIndex(c.level).EnemyCount, c.file) << c.level;
    }
}

// Where the run of files ends: a hole of up to a late band of missing levels is a hole (its levels
// play the level before it), a longer gap ends the run.
TEST_F(GameLevelTest, TheLevelsRunOnOverHolesUpToALateBand) {
    struct Case {
        int after;  // the one file after levels 1-5
        int last;
        int before;  // the file that the level before it plays
    };
    // Past a gap that ends the run, level 26 is the first of the late band 1-5.
    for (Case c : {Case{6, 6, 5}, Case{26, 26, 5}, Case{27, 5, 1}}) {
        SCOPED_TRACE(c.after);
        eng::ProcessReset::ResetAll();
        eng::TextResources::SetDataFolder(dir.Path());
        fs::remove_all(dir / "Levels");
        fs::create_directories(dir / "Levels");
        for (int n = 1; n <= 5; ++n) Write(n, Small(n));
        Write(c.after, Small(c.after));
        EXPECT_EQ(Levels().LastLevel(), c.last);
        EXPECT_EQ(Levels().GetLevelInfoByIndex(c.after - 1).EnemyCount, c.before);
    }
}

// A long run of bad files is searched as a loop over the files, nearest first, each file read and
// reported once, and every bad level on the way plays the good level before them.
TEST_F(GameLevelTest, ARunOfBadFilesPlaysTheGoodLevelBeforeItAndIsReadOnce) {
    Write(1, Small(1));
    for (int n = 2; n <= 40; ++n) Write(n, R"({"EnemyCount": 0, "GroupCount": 0, "MaxSpaceTime": 6})");
    Write(41, Small(41));
    EXPECT_EQ(Levels().GetLevelInfoByIndex(40).EnemyCount, 1);
    for (int n : {40, 21, 2})
        EXPECT_TRUE(Logged("Levels/level_" + std::to_string(n) + ".json: cannot be played; level " +
                           std::to_string(n) + " plays level 1 instead"))
            << n;
    eng::DevLog::ClearRecent();
    for (int n = 2; n <= 39; ++n) EXPECT_EQ(Levels().GetLevelInfoByIndex(n).EnemyCount, 1) << n;
    EXPECT_EQ(Levels().GetLevelInfoByIndex(41).EnemyCount, 41);
    EXPECT_FALSE(Logged("levels")) << "each bad file was read and reported once";
}

TEST_F(GameLevelTest, ABandLongerThanTheFilesReplaysThemAll) {
    for (int n = 1; n <= 3; ++n) Write(n, Small(n));
    EXPECT_EQ(Levels().FileLevel(4), 1);
    EXPECT_EQ(Levels().FileLevel(6), 3);
    EXPECT_EQ(Levels().FileLevel(7), 1);
}

TEST_F(GameLevelTest, NoLevelFilesAtAllPlayTheBuiltInLevel) {
    EXPECT_EQ(Levels().LastLevel(), 0);
    EXPECT_EQ(Levels().GetLevelInfoByIndex(12).EnemyCount, GameLevel::BuiltInLevel().EnemyCount);
    EXPECT_TRUE(Logged("no level files"));
}

TEST_F(GameLevelTest, WithoutLevelFilesAFarSavedLevelPlaysTheBuiltInLevelAtOnce) {
    // A save far along with the level folder gone: no walk back through every earlier level.
    EXPECT_EQ(Levels().FileLevel(2147483647), 1);
    EXPECT_EQ(Levels().GetLevelInfoByIndex(2147483647).EnemyCount, GameLevel::BuiltInLevel().EnemyCount);
    EXPECT_EQ(&Levels().GetLevelInfoByIndex(500000), &Levels().GetLevelInfoByIndex(1));
}

}  // namespace
