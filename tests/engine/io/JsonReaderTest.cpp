// JSON mapped onto records field by field, with errors that name the file and the key path.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/io/JsonReader.h"
#include "tests/engine/io/SqliteTestFiles.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace dl::test {
namespace {

// Records shaped like a level file.
struct GroupUnit {
    // The defaults in these records are part of the tests: a key missing from the JSON must leave
    // them as they are.
    std::string StickmanPrefabType = "Stickman_x1";
    int32_t Count = 0;
};
struct EnemyGroup {
    int32_t GroupId = 0;
    std::vector<GroupUnit> StickmanGroups;
};
struct LevelInfo {
    int32_t EnemyCount = 0;
    int32_t GroupCount = 0;
    float MaxSpaceTime = 0;
    std::vector<EnemyGroup> EnemyGroups;
};

// The MapJson overloads sit in the same namespace as their records, so that argument-dependent
// lookup can find them from the reader's templates.
void MapJson(eng::JsonNode& json, GroupUnit& u) {
    json.Field("StickmanPrefabType", u.StickmanPrefabType).Field("Count", u.Count);
}
// StickmanGroups is a list of records, so its elements go through the GroupUnit overload in turn.
// That nesting is what builds paths such as EnemyGroups[2].StickmanGroups[0].Count.
void MapJson(eng::JsonNode& json, EnemyGroup& g) {
    json.Field("GroupId", g.GroupId).Field("StickmanGroups", g.StickmanGroups);
}
void MapJson(eng::JsonNode& json, LevelInfo& l) {
    json.Field("EnemyCount", l.EnemyCount)
        .Field("GroupCount", l.GroupCount)
        .Field("MaxSpaceTime", l.MaxSpaceTime)
        .Field("EnemyGroups", l.EnemyGroups);
}

// The other field kinds.
enum class Side { Enemy = 0, Player = 1 };
// Most defaults differ from zero or empty, so a field left alone can be told from one that was
// cleared.
struct Knobs {
    bool Enabled = true;
    Side Owner = Side::Player;
    uint8_t Small = 9;
    double Weight = 1.5;
    std::vector<int32_t> Steps{1, 2, 3};
    std::vector<std::string> Names;
};
void MapJson(eng::JsonNode& json, Knobs& k) {
    json.Field("Enabled", k.Enabled)
        .Field("Owner", k.Owner)
        .Field("Small", k.Small)
        .Field("Weight", k.Weight)
        .Field("Steps", k.Steps)
        .Field("Names", k.Names);
    // A rule of the record's own, checked once the field has been mapped. An absent Weight keeps
    // 1.5 and passes; -2 is reported as "Weight is negative", with the file name in front as for
    // the reader's own errors.
    if (k.Weight < 0) json.Fail("Weight", "is negative");
}

class JsonReaderTest : public Fixture {};

TEST_F(JsonReaderTest, FieldsMapByNameAndAbsentOnesKeepTheirDefaults) {
    const char* text = R"({
        "EnemyCount": 7, "GroupCount": 2, "MaxSpaceTime": 1,
        "Comment": "unknown keys are ignored", "Extra": {"deep": [1, 2]},
        "EnemyGroups": [
            {"GroupId": 0, "StickmanGroups": [{"StickmanPrefabType": "Stickman_x2.5", "Count": 4},
                                              {"Count": 3.0}]},
            {"GroupId": null}
        ]})";
    LevelInfo level;
    eng::JsonReader reader(text, "Levels/level_1.json");
    ASSERT_TRUE(reader.Read(level)) << ::testing::PrintToString(reader.Errors());
    EXPECT_EQ(level.EnemyCount, 7);
    EXPECT_EQ(level.GroupCount, 2);
    EXPECT_FLOAT_EQ(level.MaxSpaceTime, 1.0f);
    ASSERT_EQ(level.EnemyGroups.size(), 2u);
    ASSERT_EQ(level.EnemyGroups[0].StickmanGroups.size(), 2u);
    EXPECT_EQ(level.EnemyGroups[0].StickmanGroups[0].StickmanPrefabType, "Stickman_x2.5");
    EXPECT_EQ(level.EnemyGroups[0].StickmanGroups[0].Count, 4);
    // The second unit has no prefab key, so the default from GroupUnit stands.
    EXPECT_EQ(level.EnemyGroups[0].StickmanGroups[1].StickmanPrefabType, "Stickman_x1");
    // 3.0 is written as a fraction but has a whole value, so an integer field takes it; 2.5 is
    // refused in the next test.
    EXPECT_EQ(level.EnemyGroups[0].StickmanGroups[1].Count, 3);
    // A null is not an error here, and the field reads 0, the same as its default.
    EXPECT_EQ(level.EnemyGroups[1].GroupId, 0);
    EXPECT_TRUE(level.EnemyGroups[1].StickmanGroups.empty());

    Knobs knobs;
    ASSERT_TRUE(eng::JsonReader(R"({"Owner": 0, "Small": 200, "Steps": [], "Names": ["a", "b"]})", "knobs")
                    .Read(knobs));
    EXPECT_TRUE(knobs.Enabled);
    // Enums are read by their number: 0 gives Enemy in place of the default Player. The name as
    // text is an error, as the Owner case further down shows.
    EXPECT_EQ(knobs.Owner, Side::Enemy);
    // 200 fits uint8_t but not a signed byte, so the upper half of the range is covered too.
    EXPECT_EQ(knobs.Small, 200);
    EXPECT_TRUE(knobs.Steps.empty());  // a present list replaces the default one
    EXPECT_EQ(knobs.Names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(JsonReaderTest, WrongTypesAreErrorsNamingTheFileAndKeyPath) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Three sizes of number fail in different ways. 3000000000 is above the int32_t limit of
    // 2147483647, and 1e300 is a valid double but too big for a float, so both fail at their
    // field. 1e400 is beyond a double and already fails in parsing, which is why it is reported
    // even under Extra, a key that no record maps. In the cut-off text the 17 characters end at
    // the comma, so the parser stops at column 18.
    const Case levelCases[] = {
        {R"({"EnemyGroups": [{}, {}, {"StickmanGroups": [{"Count": "4"}]}]})",
         "Levels/level_9.json: EnemyGroups[2].StickmanGroups[0].Count is not an integer (it is text)"},
        {R"({"EnemyCount": 2.5})", "Levels/level_9.json: EnemyCount is not an integer (it is 2.5)"},
        {R"({"EnemyCount": 3000000000})", "Levels/level_9.json: EnemyCount is 3000000000, out of range"},
        {R"({"EnemyCount": -3000000000})", "Levels/level_9.json: EnemyCount is -3000000000, out of range"},
        {R"({"MaxSpaceTime": "fast"})", "Levels/level_9.json: MaxSpaceTime is not a number (it is text)"},
        {R"({"MaxSpaceTime": 1e300})", "Levels/level_9.json: MaxSpaceTime is 1e+300, out of range"},
        {R"({"EnemyGroups": {"GroupId": 1}})",
         "Levels/level_9.json: EnemyGroups is not a list (it is an object)"},
        {R"({"EnemyGroups": [5]})",
         "Levels/level_9.json: EnemyGroups[0] is not an object (it is an integer)"},
        {R"({"EnemyGroups": [{"StickmanGroups": [{"StickmanPrefabType": 2}]}]})",
         "Levels/level_9.json: EnemyGroups[0].StickmanGroups[0].StickmanPrefabType is not text (it is an "
         "integer)"},
        {R"([1, 2])", "Levels/level_9.json: the document is not an object (it is a list)"},
        {R"({"EnemyCount": 4,)", "Levels/level_9.json: is not valid JSON (parse error at line 1, column 18"},
        // Numbers beyond a double are the library's own error, raised while parsing.
        {R"({"MaxSpaceTime": 1e400})",
         "Levels/level_9.json: MaxSpaceTime is out of range (number overflow parsing '1e400')"},
        {R"({"EnemyGroups": [{}, {"StickmanGroups": [{"Count": 2}, {"Count": -1e400}]}]})",
         "Levels/level_9.json: EnemyGroups[1].StickmanGroups[1].Count is out of range"},
        {R"({"Extra": [1, 2, [3, 4e999]]})", "Levels/level_9.json: Extra[2][1] is out of range"},
        {"1e400", "Levels/level_9.json: the document is out of range"},
        {"", "Levels/level_9.json: is not valid JSON"},
    };
    for (const Case& c : levelCases) {
        // A fresh record and reader for each case, so errors cannot add up from one to the next.
        LevelInfo level;
        eng::JsonReader reader(c.json, "Levels/level_9.json");
        EXPECT_FALSE(reader.Read(level)) << c.json;
        // Exactly one error: a wrong value must not set off further complaints about the records
        // around it.
        ASSERT_EQ(reader.Errors().size(), 1u) << c.json << "\n" << ::testing::PrintToString(reader.Errors());
        // Compares the beginning alone, since several expected texts stop before the parser's own
        // wording or the allowed range.
        EXPECT_TRUE(reader.Errors()[0].starts_with(c.error)) << reader.Errors()[0];
    }

    // These messages are compared whole, so the range in brackets and the absence of trailing text
    // are checked as well.
    const Case knobCases[] = {
        {R"({"Enabled": 1})", "knobs.json: Enabled is not true or false (it is an integer)"},
        {R"({"Small": 256})", "knobs.json: Small is 256, out of range (0 to 255)"},
        {R"({"Small": -1})", "knobs.json: Small is -1, out of range (0 to 255)"},
        {R"({"Owner": "Player"})", "knobs.json: Owner is not an integer (it is text)"},
        {R"({"Steps": [1, "two"]})", "knobs.json: Steps[1] is not an integer (it is text)"},
        {R"({"Weight": -2})", "knobs.json: Weight is negative"},
    };
    for (const Case& c : knobCases) {
        Knobs knobs;
        eng::JsonReader reader(c.json, "knobs.json");
        EXPECT_FALSE(reader.Read(knobs)) << c.json;
        ASSERT_EQ(reader.Errors().size(), 1u) << c.json << "\n" << ::testing::PrintToString(reader.Errors());
        EXPECT_EQ(reader.Errors()[0], c.error);
    }
}

TEST_F(JsonReaderTest, TextNestedDeeperThanTheLimitIsAnErrorNamingWhereItWent) {
    // Repeats the opening text and then the closing text: two levels of brackets give [[]]. With
    // the object pieces the innermost key has no value, which would be a syntax error, but the
    // depth limit is passed long before the parser gets there.
    auto nested = [](size_t levels, const char* open, const char* close) {
        std::string text;
        for (size_t i = 0; i < levels; ++i) text += open;
        for (size_t i = 0; i < levels; ++i) text += close;
        return text;
    };
    // Exactly kMaxDepth levels are still accepted; the next line goes one deeper. No Read is
    // needed, as the errors of parsing are there once the reader is built.
    EXPECT_TRUE(eng::JsonReader(nested(eng::JsonReader::kMaxDepth, "[", "]"), "deep.json").Ok());
    eng::JsonReader lists(nested(eng::JsonReader::kMaxDepth + 1, "[", "]"), "deep.json");
    ASSERT_EQ(lists.Errors().size(), 1u);
    // Each list is the first element of the one around it, so the path is a chain of [0].
    EXPECT_TRUE(lists.Errors()[0].starts_with("deep.json: [0][0]")) << lists.Errors()[0];
    // The 128 is written out here, so this text has to change along with kMaxDepth.
    EXPECT_TRUE(lists.Errors()[0].ends_with("[0] is nested deeper than 128 levels")) << lists.Errors()[0];
    // Far deeper text is turned away as soon as it passes the limit.
    eng::JsonReader objects(nested(100000, R"({"a":)", "}"), "deep.json");
    ASSERT_EQ(objects.Errors().size(), 1u);
    EXPECT_TRUE(objects.Errors()[0].starts_with("deep.json: a.a.a.")) << objects.Errors()[0];
    LevelInfo level;
    // After a failed parse there is nothing to map, and Read must say so by returning false.
    EXPECT_FALSE(objects.Read(level));
}

TEST_F(JsonReaderTest, OnePassReportsEveryProblemAndKeepsTheGoodFields) {
    LevelInfo level;
    eng::JsonReader reader(
        R"({"EnemyCount": "x", "GroupCount": 3, "EnemyGroups": [{"GroupId": []}, {"GroupId": 1}]})",
        "Levels/level_4.json");
    EXPECT_FALSE(reader.Read(level));
    // One error for EnemyCount and one for the first group's GroupId. The fields after each of
    // them are still mapped: GroupCount is 3 and the second group's GroupId is 1.
    EXPECT_EQ(reader.Errors().size(), 2u);
    EXPECT_EQ(level.GroupCount, 3);
    ASSERT_EQ(level.EnemyGroups.size(), 2u);
    EXPECT_EQ(level.EnemyGroups[1].GroupId, 1);

    // Report writes the collected errors to the log and returns false because there were some; the
    // two checks below look for them there.
    EXPECT_FALSE(reader.Report("levels"));
    EXPECT_TRUE(
        eng::DevLog::Contains("Levels/level_4.json: EnemyCount is not an integer", eng::LogLevel::Error));
    EXPECT_TRUE(eng::DevLog::Contains("Levels/level_4.json: EnemyGroups[0].GroupId is not an integer"));
}

TEST_F(JsonReaderTest, LoadJsonResourceNamesTheFileItFound) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Levels");
    WriteFile(dir / "Levels" / "level_2.json", R"({"EnemyCount": 12, "EnemyGroups": []})");
    WriteFile(dir / "Levels" / "level_9.json", R"({"EnemyGroups": [{}, {}, {"GroupId": "two"}]})");
    // Resource names are looked up in this folder from now on, so the files just written stand in
    // for shipped levels.
    eng::TextResources::SetDataFolder(dir.Path());

    LevelInfo good;
    // The name is given without an extension, yet the file on disk is level_2.json. The error for
    // level_9 below carries the .json, so it names the file that was found and not the name that
    // was asked for.
    EXPECT_TRUE(eng::LoadJsonResource("Levels/level_2", good, "levels"));
    EXPECT_EQ(good.EnemyCount, 12);

    LevelInfo bad;
    EXPECT_FALSE(eng::LoadJsonResource("Levels/level_9", bad, "levels"));
    EXPECT_TRUE(eng::DevLog::Contains("Levels/level_9.json: EnemyGroups[2].GroupId is not an integer",
                                      eng::LogLevel::Error));
    LevelInfo missing;
    EXPECT_FALSE(eng::LoadJsonResource("Levels/level_10", missing, "levels"));
    // With no file found there is no extension to show, so the message repeats the name as it was
    // asked for.
    EXPECT_TRUE(eng::DevLog::Contains("Levels/level_10: no such text resource", eng::LogLevel::Error));
}

}  // namespace
}  // namespace dl::test
