// dicelane-levels --check: a level file is read by the game's own mapping and every problem that
// would keep it from playing as written is named by file and field; a folder is held to the game's
// file naming; the shipped levels pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"
#include "tools/authoring/LevelCheck.h"

namespace {

using Problems = std::vector<std::string>;

// Holds level texts, in memory or in a temporary folder, against the exact list of problems the
// check returns. Level and Groups build small JSON levels, so a case changes only the part it is
// about and keeps the rest consistent.
class LevelCheckTest : public dl::test::Fixture {
protected:
    // The stand count is passed to the check, not read from the level, so the same text can pass
    // with six stands and fail with one.
    static constexpr int32_t kStands = 6;  // the shipped lane's enemy stands

    // A level of two groups: two size-1.5 stickmen, then one size-2 stickman.
    static std::string Level(
        const std::string& head = R"("EnemyCount": 3, "GroupCount": 2, "MaxSpaceTime": 6,)",
        const std::string& second = R"({"StickmanPrefabType": "Stickman_x2", "Count": 1})") {
        // The defaults agree with each other: 2 + 1 units make EnemyCount 3, and two groups make
        // GroupCount 2. A case that changes one number must change its counterpart too, or the
        // check reports a second problem. head has to end in a comma, because EnemyGroups follows
        // it directly.
        return "{" + head + R"( "EnemyGroups": [
            {"GroupId": 0, "StickmanGroups": [{"StickmanPrefabType": "Stickman_x1.5", "Count": 2}]},
            {"GroupId": 1, "StickmanGroups": [)" +
               second + "]}]}";
    }
    // Makes n groups of one size-2 stickman each, so a level around it needs EnemyCount n. The
    // groups carry no GroupId, and the cases built on them expect no complaint about that.
    static std::string Groups(int n) {
        std::string groups;
        for (int i = 0; i < n; ++i)
            groups += std::string(i ? "," : "") +
                      R"({"StickmanGroups": [{"StickmanPrefabType": "Stickman_x2", "Count": 1}]})";
        return "[" + groups + "]";
    }
};

// Compares the whole list, not single messages, so an extra problem or a changed order fails as
// well as a missing one.
TEST_F(LevelCheckTest, EachProblemIsNamedByFileAndField) {
    struct Case {
        const char* what;
        std::string text;
        Problems problems;
    };
    // GroupCount agrees with the seven groups, so the only thing wrong is that 7 is above the 6
    // stands.
    const std::string seven =
        R"({"EnemyCount": 7, "GroupCount": 7, "MaxSpaceTime": 6, "EnemyGroups": )" + Groups(7) + "}";
    // GroupCount 5 fits the stands while the list holds 7 groups. The mismatch is reported first,
    // and the stand problem is then worded about EnemyGroups, since GroupCount itself is not too
    // large.
    const std::string sevenUnder =
        R"({"EnemyCount": 7, "GroupCount": 5, "MaxSpaceTime": 6, "EnemyGroups": )" + Groups(7) + "}";
    // A unit count outside 0 to 100 adds nothing to the sum of stickmen. With Count -1, EnemyCount
    // 2 matches the two units left and gives one problem. With Count 101, EnemyCount 103 is
    // compared with 2, not 2 + 101, so a second problem follows. Where two problems are listed,
    // their order is part of what is expected.
    const Case cases[] = {
        {"a good level", Level(), {}},
        {"a good level behind a byte-order mark", "\xEF\xBB\xBF" + Level(), {}},
        {"a count that is not the units'",
         Level(R"("EnemyCount": 30, "GroupCount": 2, "MaxSpaceTime": 6,)"),
         {"f.json: EnemyCount 30 differs from the 3 stickmen in EnemyGroups"}},
        {"a group count that is not the groups'",
         Level(R"("EnemyCount": 3, "GroupCount": 3, "MaxSpaceTime": 6,)"),
         {"f.json: GroupCount 3 differs from the 2 groups in EnemyGroups"}},
        {"more groups than stands",
         seven,
         {"f.json: GroupCount 7 is more than the 6 enemy stands: the groups past the last stand are never "
          "released"}},
        {"more groups than stands, and a smaller GroupCount",
         sevenUnder,
         {"f.json: GroupCount 5 differs from the 7 groups in EnemyGroups",
          "f.json: EnemyGroups holds 7 groups, more than the 6 enemy stands: the groups past the last stand "
          "are never released"}},
        {"an unknown size class",
         Level(R"("EnemyCount": 3, "GroupCount": 2, "MaxSpaceTime": 6,)",
               R"({"StickmanPrefabType": "Stickman_x6", "Count": 1})"),
         {R"(f.json: EnemyGroups[1].StickmanGroups[0].StickmanPrefabType "Stickman_x6" is not a size class)"}},
        {"a negative count",
         Level(R"("EnemyCount": 2, "GroupCount": 2, "MaxSpaceTime": 6,)",
               R"({"StickmanPrefabType": "Stickman_x2", "Count": -1})"),
         {"f.json: EnemyGroups[1].StickmanGroups[0].Count -1 is outside 0 to 100"}},
        {"a count past what the game releases at once",
         Level(R"("EnemyCount": 103, "GroupCount": 2, "MaxSpaceTime": 6,)",
               R"({"StickmanPrefabType": "Stickman_x2", "Count": 101})"),
         {"f.json: EnemyGroups[1].StickmanGroups[0].Count 101 is outside 0 to 100",
          "f.json: EnemyCount 103 differs from the 2 stickmen in EnemyGroups"}},
        {"no time between releases",
         Level(R"("EnemyCount": 3, "GroupCount": 2, "MaxSpaceTime": 0,)"),
         {"f.json: MaxSpaceTime 0 is not a number of seconds above 0"}},
        {"a missing key", Level(R"("EnemyCount": 3, "GroupCount": 2,)"), {"f.json: MaxSpaceTime is missing"}},
        {"nothing to fight",
         R"({"EnemyCount": 0, "GroupCount": 1, "MaxSpaceTime": 6, "EnemyGroups": [{"StickmanGroups": []}]})",
         {"f.json: EnemyGroups holds no stickman to fight"}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows each case that differs,
    // labelled by its trace.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckLevelText(c.text, "f.json", kStands), c.problems);
    }
    // A scene with fewer stands holds a level to them.
    EXPECT_EQ(
        CheckLevelText(Level(), "f.json", 1),
        (Problems{"f.json: GroupCount 2 is more than the 1 enemy stands: the groups past the last stand are "
                  "never released"}));
}

// When the text cannot be mapped at all, the reader's error is the single problem: none of the
// comparisons between counts and groups are added to it.
TEST_F(LevelCheckTest, TextTheMappingCannotReadIsItsError) {
    // The 3 is quoted here, so it is valid JSON of the wrong type.
    const Problems typed =
        CheckLevelText(Level(R"("EnemyCount": "3", "GroupCount": 2, "MaxSpaceTime": 6,)"), "f.json", kStands);
    // The size has to be asserted before typed[0] is read, because indexing an empty vector is
    // undefined.
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_TRUE(typed[0].starts_with("f.json: EnemyCount is not an integer")) << typed[0];
    // The text ends before its object is closed. Only the file prefix of the message is pinned, so
    // the parser's own wording may change.
    const Problems broken = CheckLevelText(R"({"EnemyCount": 3,)", "f.json", kStands);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(broken[0].starts_with("f.json: ")) << broken[0];
}

// One folder mixes good, faulty, misnamed and shadowed files with a gap in the numbers, to pin
// both what is counted and the order of the report.
TEST_F(LevelCheckTest, AFolderIsHeldToTheGamesNaming) {
    dl::test::TempDir dir;
    std::ofstream(dir / "level_1.json") << Level();
    // Faulty in content only: EnemyCount 9 against the 3 stickmen the default groups hold.
    std::ofstream(dir / "level_2.json") << Level(R"("EnemyCount": 9, "GroupCount": 2, "MaxSpaceTime": 6,)");
    // Jumping from 2 to 5 leaves levels 3 and 4 missing, which are reported together as one range.
    std::ofstream(dir / "level_5.json") << Level();
    std::ofstream(dir / "level_5.txt") << Level();
    std::ofstream(dir / "level_06.json") << Level();
    std::ofstream(dir / "notes.txt") << "not a level";
    std::ostringstream progress;
    const FolderCheck checked = CheckLevelFolder(dir.Path(), kStands, progress);
    // Counts level_1, level_2 and level_5 as .json. The file with a leading zero, the shadowed
    // .txt and the notes are not among the three.
    EXPECT_EQ(checked.files, 3);
    const std::string d = dir.Path().string();
    // The misnamed file comes first, then the problems by level number: the content of 2, the gap
    // before 5, and the .txt beside 5. notes.txt draws no complaint because it is not named like a
    // level.
    EXPECT_EQ(
        checked.problems,
        (Problems{d + "/level_06.json: is named like a level file but the game never reads it "
                      "(level_<n>.json, n from 1 without leading zeros)",
                  d + "/level_2.json: EnemyCount 9 differs from the 3 stickmen in EnemyGroups",
                  d + ": level_3.json to level_4.json are missing: the game plays an earlier level instead",
                  d + "/level_5.txt: is never read, level_5.json is read instead"}));
    EXPECT_EQ(progress.str(), "") << "a short check shows no progress";

    // A folder without level files is a problem in itself, so a mistyped but existing path does
    // not pass as a clean check.
    dl::test::TempDir empty;
    EXPECT_EQ(CheckLevelFolder(empty.Path(), kStands, progress).problems,
              (Problems{empty.Path().string() + ": holds no level files"}));
    // A path that does not exist comes back as a problem in the list, not as an exception.
    EXPECT_EQ(CheckLevelFolder(empty / "missing", kStands, progress).problems,
              (Problems{(empty / "missing").string() + ": is not a folder"}));
}

TEST_F(LevelCheckTest, TheShippedLevelsPass) {
    std::ostringstream progress;
    const FolderCheck checked =
        CheckLevelFolder(std::filesystem::path(DICELANE_DATA_DIR) / "Levels", kStands, progress);
    // The count is written out here, so adding or removing a shipped level means changing it. It
    // also keeps the test from passing on a folder in which only some levels are found.
    EXPECT_EQ(checked.files, 60);
    EXPECT_EQ(checked.problems, Problems{});
}

}  // namespace
