// dicelane-make-levels' command line, read strictly as the other tools read theirs, and the level
// files an earlier, longer run leaves in the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"
#include "tools/authoring/LevelBands.h"
#include "tools/authoring/LevelFiles.h"
#include "tools/authoring/MakeLevelsOptions.h"

namespace {

// Feeds argument lists to the parser of dicelane-make-levels, which has no forms to choose
// between: an empty command line is already a full request.
class MakeLevelsOptionsTest : public dl::test::Fixture {
protected:
    // The vector is a copy, so adding the program name at the front leaves the caller's list
    // alone. The parser then finds the first flag at index 1, as it would from main.
    static std::optional<MakeLevelsOptions> Parse(std::vector<const char*> args, std::string& error) {
        args.insert(args.begin(), "dicelane-make-levels");
        return ParseMakeLevelsOptions(static_cast<int>(args.size()), args.data(), error);
    }
};

// Checks values at and just past each limit, and that a refusal always comes with a message.
TEST_F(MakeLevelsOptionsTest, NumbersAreReadWholeOrRefused) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int levels;
        uint32_t seed;
    };
    // The first row has no arguments and must give the shipped count and seed. --levels 3 alone
    // changes the count and leaves the seed at its default. 100000 is the largest count taken, and
    // 4294967296 is the first number too large for the 32-bit seed. Refused rows carry zeros that
    // are never compared.
    const Case cases[] = {
        {{}, true, LevelBands::ShippedLevels, LevelBands::ShippedSeed},
        {{"--levels", "3"}, true, 3, LevelBands::ShippedSeed},
        {{"--levels", "100000", "--seed", "7"}, true, 100000, 7},
        {{"--levels", "3x"}, false, 0, 0},
        {{"--levels", "3.5"}, false, 0, 0},
        {{"--levels", " 3"}, false, 0, 0},
        {{"--levels", ""}, false, 0, 0},
        {{"--levels", "0"}, false, 0, 0},
        {{"--levels", "-2"}, false, 0, 0},
        {{"--levels", "100001"}, false, 0, 0},
        {{"--levels", "99999999999"}, false, 0, 0},
        {{"--levels"}, false, 0, 0},
        {{"--seed", "12x"}, false, 0, 0},
        {{"--seed", "-1"}, false, 0, 0},
        {{"--seed", "4294967296"}, false, 0, 0},
        {{"--lvls", "3"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        std::string error;
        const std::optional<MakeLevelsOptions> o = Parse(c.args, error);
        // Has to stop the test on a mismatch, because an accepted row goes on to read the
        // optional.
        ASSERT_EQ(o.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o->levels, c.levels);
        EXPECT_EQ(o->seed, c.seed);
        // No row gives --prune, so removing leftover files must never be the default.
        EXPECT_FALSE(o->prune);
    }
    std::string error;
    EXPECT_EQ(error, "");
    // The message names the flag and its range, and is pinned word for word.
    Parse({"--levels", "3x"}, error);
    EXPECT_EQ(error, "--levels takes a whole number from 1 to 100000");
}

// --prune is a switch without a value, while --out takes the argument after it.
TEST_F(MakeLevelsOptionsTest, PruneAndOutAreTaken) {
    std::string error;
    const std::optional<MakeLevelsOptions> o = Parse({"--out", "here", "--prune"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->out, std::filesystem::path("here"));
    EXPECT_TRUE(o->prune);
    // --out as the last argument has no value to take and is refused.
    EXPECT_FALSE(Parse({"--out"}, error));
    EXPECT_NE(std::string(MakeLevelsUsage()).find("--prune"), std::string::npos) << "--help names the flag";
}

TEST_F(MakeLevelsOptionsTest, TheFilesAboveTheCountAreTheLevelFilesNumberedHigherByNumber) {
    dl::test::TempDir dir;
    for (const char* name : {"level_1.json", "level_3.json", "level_4.json", "level_12.json",
                             "level_100.json", "level_07.json", "level_5.txt", "level_x.json", "notes.json"})
        std::ofstream(dir / name) << "{}";
    std::vector<std::filesystem::path> above = LevelFilesAbove(dir.Path(), 3);
    std::vector<std::string> names;
    for (const auto& f : above) names.push_back(f.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"level_4.json", "level_12.json", "level_100.json"}));
    // The limit is exclusive: a file numbered 100 is not above a count of 100.
    EXPECT_TRUE(LevelFilesAbove(dir.Path(), 100).empty());
    // A folder that is not there has nothing left over, and asking about it is no error.
    EXPECT_TRUE(LevelFilesAbove(dir / "missing", 1).empty());
}

}  // namespace
