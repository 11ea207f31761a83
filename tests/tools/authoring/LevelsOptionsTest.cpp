// dicelane-levels' command line: numbers read strictly as the other tools read theirs, the
// generator's settings as flags named after its fields, and each flag kept to its own form; and the
// level files an earlier, longer run leaves in the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"
#include "tools/authoring/GameLevelCreator.h"
#include "tools/authoring/LevelBands.h"
#include "tools/authoring/LevelFiles.h"
#include "tools/authoring/LevelsOptions.h"

namespace {

// Runs the parser on argument lists written as a user would type them, without the program name.
// Refusals are judged by an empty optional together with the error text.
class LevelsOptionsTest : public dl::test::Fixture {
protected:
    // args is taken by value because the program name is put in front of it. The parser gets an
    // argc and argv shaped like those of main, with the first real flag at index 1.
    static std::optional<LevelsOptions> Parse(std::vector<const char*> args, std::string& error) {
        args.insert(args.begin(), "dicelane-levels");
        return ParseLevelsOptions(static_cast<int>(args.size()), args.data(), error);
    }
    // Joins the arguments into one trace label, so a failing row can be told from its neighbours.
    static std::string Line(const std::vector<const char*>& args) {
        std::string line;
        for (const char* a : args) line += std::string(a) + " ";
        return line;
    }
};

// A number is taken only if the whole argument is one and lies in range. Nothing is cut short,
// clamped or wrapped.
TEST_F(LevelsOptionsTest, NumbersAreReadWholeOrRefused) {
    // In refused rows levels and seed are fillers: the loop moves on before comparing them.
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int levels;
        uint32_t seed;
    };
    // The rows sit on both sides of the limits: 100000 levels pass and 100001 do not, and 0 is
    // refused for --levels and --level alike. Seed 4294967296 is 2^32, one more than a uint32_t
    // holds, and must not wrap to 0. " 3" is refused although the standard string conversions skip
    // leading blanks. A flag at the end with no value is refused as well.
    const Case cases[] = {
        {{"--shipped"}, true, LevelBands::ShippedLevels, LevelBands::ShippedSeed},
        {{"--shipped", "--levels", "3"}, true, 3, LevelBands::ShippedSeed},
        {{"--shipped", "--levels", "100000", "--seed", "7"}, true, 100000, 7},
        {{"--shipped", "--levels", "3x"}, false, 0, 0},
        {{"--shipped", "--levels", "3.5"}, false, 0, 0},
        {{"--shipped", "--levels", " 3"}, false, 0, 0},
        {{"--shipped", "--levels", ""}, false, 0, 0},
        {{"--shipped", "--levels", "0"}, false, 0, 0},
        {{"--shipped", "--levels", "-2"}, false, 0, 0},
        {{"--shipped", "--levels", "100001"}, false, 0, 0},
        {{"--shipped", "--levels", "99999999999"}, false, 0, 0},
        {{"--shipped", "--levels"}, false, 0, 0},
        {{"--shipped", "--seed", "12x"}, false, 0, 0},
        {{"--shipped", "--seed", "-1"}, false, 0, 0},
        {{"--shipped", "--seed", "4294967296"}, false, 0, 0},
        {{"--shipped", "--lvls", "3"}, false, 0, 0},
        {{"--out", "a.json", "--level", "0"}, false, 0, 0},
        {{"--out", "a.json", "--GroupCount", "4x"}, false, 0, 0},
        {{"--out", "a.json", "--GroupCount", "99999999999"}, false, 0, 0},
        {{"--out", "a.json", "--MaxSpaceTime", "six"}, false, 0, 0},
        {{"--out", "a.json", "--BigEnableMul_3", "yes"}, false, 0, 0},
        {{"--out", "a.json", "--Stickman_x2"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Line(c.args));
        std::string error;
        const std::optional<LevelsOptions> o = Parse(c.args, error);
        // Asserted, not expected, because the lines below dereference the optional.
        ASSERT_EQ(o.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Each accepted row gives --shipped but neither --prune nor --force, so both must still be
        // off.
        EXPECT_EQ(o->mode, LevelsMode::Shipped);
        EXPECT_EQ(o->levels, c.levels);
        EXPECT_EQ(o->seed, c.seed);
        EXPECT_FALSE(o->prune);
        EXPECT_FALSE(o->force);
    }
    // Pins the wording: a flag with limits states its range, while a generator setting only asks
    // for a whole number.
    std::string error;
    Parse({"--shipped", "--levels", "3x"}, error);
    EXPECT_EQ(error, "--levels takes a whole number from 1 to 100000");
    Parse({"--out", "a.json", "--GroupCount", "4x"}, error);
    EXPECT_EQ(error, "--GroupCount takes a whole number");
}

// Follows settings from the command line to the generator's fields: parsing stores them, and Apply
// then writes them to a creator.
TEST_F(LevelsOptionsTest, SettingFlagsSetTheGeneratorsFieldsInOrder) {
    std::string error;
    // A dot in a size becomes an underscore in the flag, as in the field, so size 1.5 is
    // --Stickman_x1_5. GroupCount is given twice, 3 and later 4, to show that settings apply in
    // the order typed.
    const std::optional<LevelsOptions> o = Parse({"--GroupCount",
                                                  "3",
                                                  "--MaxSpaceTime",
                                                  "7.5",
                                                  "--Stickman_x1_5",
                                                  "40",
                                                  "--Stickman_x4_5",
                                                  "2",
                                                  "--Each_1_5_MinCount",
                                                  "2",
                                                  "--Each_1_5_MaxCount",
                                                  "3",
                                                  "--BigEnableMul_3",
                                                  "true",
                                                  "--BigEnableMul_2",
                                                  "false",
                                                  "--GroupCount",
                                                  "4",
                                                  "--level",
                                                  "12",
                                                  "--seed",
                                                  "9",
                                                  "--out",
                                                  "one.json",
                                                  "--force"},
                                                 error);
    ASSERT_TRUE(o) << error;
    // --out without --shipped or --check selects the form that makes a single level.
    EXPECT_EQ(o->mode, LevelsMode::One);
    EXPECT_EQ(o->out, std::filesystem::path("one.json"));
    EXPECT_EQ(o->level, 12);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_TRUE(o->force);
    eng::Random random;
    GameLevelCreator c(random);
    // Apply touches only the settings given. Stickman_x2 has no flag above and keeps the creator's
    // own 38, so changing that default means changing the number checked below.
    o->Apply(c);
    EXPECT_EQ(c.GroupCount, 4) << "the last of two flags wins";
    EXPECT_FLOAT_EQ(c.MaxSpaceTime, 7.5f);
    EXPECT_EQ(c.Stickman_x1_5, 40);
    EXPECT_EQ(c.Stickman_x4_5, 2);
    EXPECT_EQ(c.Each_1_5_MinCount, 2);
    EXPECT_EQ(c.Each_1_5_MaxCount, 3);
    EXPECT_TRUE(c.BigEnableMul_3);
    EXPECT_FALSE(c.BigEnableMul_2);
    EXPECT_EQ(c.Stickman_x2, 38) << "a setting not given keeps its value";

    // A negative count is read: the generator refuses it, naming the field.
    ASSERT_TRUE(Parse({"--Stickman_x3", "-5", "--out", "x.json"}, error)) << error;
    const std::string usage = LevelsUsage();
    // A sample of flags from each form is looked up in the help text, so a flag dropped from it is
    // noticed.
    for (const char* flag : {"--GroupCount", "--Stickman_x3_5", "--BigEnableMul_2_5", "--check", "--force",
                             "--prune", "--shipped", "--tables"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag << " is missing from --help";
}

// The three forms are making one level, making the shipped set and checking a folder. A flag from
// another form is refused with a message, not ignored.
TEST_F(LevelsOptionsTest, EachFlagBelongsToOneForm) {
    struct Case {
        std::vector<const char*> args;
        const char* error;  // empty: taken
        LevelsMode mode;
    };
    // An empty error means the row is accepted. In refused rows the mode is a filler, since there
    // is no result to compare it with. Settings alone, such as --GroupCount 3, choose no form and
    // get the same answer as an empty command line.
    const Case cases[] = {
        {{"--check", "data/Levels"}, "", LevelsMode::Check},
        {{"--shipped", "--out", "try", "--prune", "--tables", "--force"}, "", LevelsMode::Shipped},
        {{"--out", "a.json"}, "", LevelsMode::One},
        {{}, "nothing to do: give --out FILE, --shipped or --check FOLDER (see --help)", LevelsMode::One},
        {{"--GroupCount", "3"},
         "nothing to do: give --out FILE, --shipped or --check FOLDER (see --help)",
         LevelsMode::One},
        {{"--check", "data/Levels", "--force"}, "--check takes no other option", LevelsMode::Check},
        {{"--check"}, "--check needs a folder", LevelsMode::Check},
        {{"--shipped", "--GroupCount", "3"},
         "--shipped takes its settings from the level bands; --level and the settings make one level",
         LevelsMode::Shipped},
        {{"--out", "a.json", "--prune"}, "--levels, --prune and --tables go with --shipped", LevelsMode::One},
        {{"--out", "a.json", "--levels", "4"},
         "--levels, --prune and --tables go with --shipped",
         LevelsMode::One},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Line(c.args));
        std::string error;
        const std::optional<LevelsOptions> o = Parse(c.args, error);
        EXPECT_EQ(error, c.error);
        // Refused rows have no value, so the mode is read only when there is one.
        if (o) {
            EXPECT_EQ(o->mode, c.mode);
        }
        // Ties the two outputs together: a result exists exactly when no error is expected.
        EXPECT_EQ(o.has_value(), std::string(c.error).empty());
    }
    std::string error;
    // --help is accepted without a form, although an otherwise empty command line is refused.
    const std::optional<LevelsOptions> help = Parse({"--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    const std::optional<LevelsOptions> shipped = Parse({"--shipped"}, error);
    ASSERT_TRUE(shipped);
    // Without --out, the shipped form writes to the game's own level folder, so trying other
    // settings safely means naming another folder.
    EXPECT_EQ(shipped->out, std::filesystem::path(DICELANE_DATA_DIR) / "Levels");
}

// The count itself is not above, so with 3 the list starts at level_4. The order is by number: as
// text, level_100 would come before level_12 and level_4. Names with a leading zero, level_0 and
// level_x are not level names and are left out.
TEST_F(LevelsOptionsTest, TheFilesAboveTheCountAreTheLevelFilesNumberedHigherByNumber) {
    dl::test::TempDir dir;
    for (const char* name :
         {"level_1.json", "level_3.json", "level_4.json", "level_12.json", "level_100.json", "level_5.txt",
          "level_07.json", "level_x.json", "level_0.json", "notes.json"})
        std::ofstream(dir / name) << "{}";
    std::vector<std::filesystem::path> above = LevelFilesAbove(dir.Path(), 3);
    std::vector<std::string> names;
    // Only the file names are kept, so the comparison does not depend on where the temporary
    // folder lies.
    for (const auto& f : above) names.push_back(f.filename().string());
    // The game reads level_5.txt when there is no level_5.json, so it is left over too.
    EXPECT_EQ(names,
              (std::vector<std::string>{"level_4.json", "level_5.txt", "level_12.json", "level_100.json"}));
    // The highest number present is 100, which is not above 100.
    EXPECT_TRUE(LevelFilesAbove(dir.Path(), 100).empty());
    // A folder that does not exist gives an empty list, not an exception, so callers need not look
    // for it first.
    EXPECT_TRUE(LevelFilesAbove(dir / "missing", 1).empty());
}

}  // namespace
