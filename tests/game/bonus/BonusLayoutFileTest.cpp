// Reading the bonus layout file: records one per line, kept in file order, and the lines that cannot
// be built skipped with the file, the line and the reason, the others kept.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "game/bonus/AreaGroups.h"
#include "game/bonus/BonusLayoutFile.h"
#include "tests/support/Fixture.h"

namespace {

// The round-trip test compares this text character for character with what AreaGroupsJson writes,
// so its member order and lack of spaces matter. It must also stay free of "6,", which the
// blank-line test searches for.
constexpr const char* kTwoByOne =
    R"({"Width":2,"Height":1,"Groups":[{"GroupId":1,"Groups":[{"x":0,"y":0}]},{"GroupId":2,"Groups":[{"x":1,"y":0}]}]})";
// Width 6 against the other record's 2 lets a check on Width alone tell which record was kept.
constexpr const char* kSixBySix = R"({"Width":6,"Height":6,"Groups":[{"GroupId":3,"Groups":[{"x":5,"y":5}]}]})";
constexpr const char* kOneByThree = R"({"Width":1,"Height":3,"Groups":[]})";

using BonusLayoutFileTest = dl::test::Fixture;

TEST_F(BonusLayoutFileTest, EachLineIsOneRecordInFileOrder) {
    // One line ends in CR LF, one in LF and the last in nothing, so each way a record can end is
    // read in one pass.
    const std::string text = std::string(kTwoByOne) + "\r\n" + kSixBySix + "\n" + kOneByThree;
    const std::vector<BonusLayoutLine> read = ReadBonusLayouts(text, "Data/BonusScene.txt");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].Line, 1);
    EXPECT_EQ(read[0].Layout.Width, 2);
    ASSERT_EQ(read[0].Layout.Groups.size(), 2u);
    EXPECT_EQ(read[0].Layout.Groups[1].GroupId, 2);
    EXPECT_EQ(read[0].Layout.Groups[1].Groups[0], (CellPos{1, 0}));
    EXPECT_EQ(read[1].Layout.Width, 6);
    EXPECT_EQ(read[2].Layout.Height, 3);
    // Error reports start with the file's name, so searching for the name alone catches a
    // complaint about any of the three lines.
    EXPECT_FALSE(eng::DevLog::Contains("Data/BonusScene.txt", eng::LogLevel::Error));
}

TEST_F(BonusLayoutFileTest, AFinalLineFeedOrABlankLineHoldsNoRecord) {
    for (const std::string& text : {std::string(kTwoByOne) + "\n", std::string(kTwoByOne) + "\r\n",
                                    "\n" + std::string(kTwoByOne) + "\n\n  \n" + kSixBySix + "\n"}) {
        const std::vector<BonusLayoutLine> read = ReadBonusLayouts(text, "Data/BonusScene.txt");
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read[0].Layout.Width, 2) << "the first record stays the first";
        // Only the text that includes kSixBySix contains "6,", so that one must give two records
        // and the others one.
        EXPECT_EQ(read.size(), text.find("6,") != std::string::npos ? 2u : 1u);
    }
    EXPECT_FALSE(eng::DevLog::Contains("Data/BonusScene.txt", eng::LogLevel::Error));
}

TEST_F(BonusLayoutFileTest, ALineThatCannotBeBuiltIsSkippedWithItsReason) {
    // Indexes in the reasons count from zero, as do cells: x = 2 is already off a grid 2 wide.
    // Where both sides are out of range, the reason expected is the one for Width.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {R"({"Width":0,"Height":1,"Groups":[]})", "Width 0 is not from 1 to 30"},
        {R"({"Width":3,"Height":-2,"Groups":[]})", "Height -2 is not from 1 to 30"},
        {R"({"Width":100000,"Height":100000,"Groups":[]})", "Width 100000 is not from 1 to 30"},
        {R"({"Width":2,"Height":2,"Groups":[{"GroupId":1,"Groups":[]}]})", "Groups[0] has no cells"},
        {R"({"Width":2,"Height":2,"Groups":[{"GroupId":1,"Groups":[{"x":2,"y":0}]}]})",
         "Groups[0].Groups[0] (2, 0) is off the grid"},
        {R"({"Width":2,"Height":2,"Groups":[{"GroupId":1,"Groups":[{"x":0,"y":-1}]}]})",
         "Groups[0].Groups[0] (0, -1) is off the grid"},
        {R"({"Width":2,"Height":2,"Groups":[{"GroupId":1,"Groups":[{"x":0,"y":0}]},{"GroupId":2,"Groups":[{"x":0,"y":0}]}]})",
         "Groups[1].Groups[0] (0, 0) is already in a group"},
        {R"({"Width":2,"Height":2,"Groups":[{"GroupId":1,"Groups":[{"x":0,"y":0}]},{"GroupId":1,"Groups":[{"x":1,"y":0}]}]})",
         "Groups[1].GroupId 1 is used by an earlier group"},
        {R"({"Width":"six","Height":6})", "Width"},
        {R"({"Width":2,"Height":1)", ""},
    };
    for (const Case& c : cases) {
        eng::DevLog::ClearRecent();
        const std::string text = std::string(kTwoByOne) + "\n" + c.line + "\n" + kSixBySix;
        const std::vector<BonusLayoutLine> read = ReadBonusLayouts(text, "Data/BonusScene.txt");
        ASSERT_EQ(read.size(), 2u) << c.line;
        // The record after the bad line keeps its place in the file, 3, though it is second in the
        // result.
        EXPECT_EQ(read[1].Line, 3);
        EXPECT_EQ(read[1].Layout.Width, 6);
        EXPECT_TRUE(eng::DevLog::Contains(std::string("Data/BonusScene.txt:2: ") + c.reason, eng::LogLevel::Error))
            << c.line;
    }
}

TEST_F(BonusLayoutFileTest, ARecordWrittenOutReadsBackTheSame) {
    const std::vector<BonusLayoutLine> read = ReadBonusLayouts(kTwoByOne, "a");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(AreaGroupsJson(read[0].Layout), kTwoByOne);
}

}  // namespace
