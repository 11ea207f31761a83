// Level files are written whole or not at all and never replace a different file unless asked; and a
// long run shows its progress.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"
#include "tools/authoring/LevelFileWrite.h"
#include "tools/authoring/Progress.h"

namespace {

// Each test gets its own temporary folder and looks at the write from outside: the outcome
// returned, the bytes then held, and the names left in the folder.
class LevelFileWriteTest : public dl::test::Fixture {
protected:
    dl::test::TempDir dir;

    // Reads in binary so the bytes are compared exactly as stored. A file that cannot be opened
    // reads as an empty string.
    static std::string Held(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every name in the folder: a write must leave no temporary file behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(e.path().filename());
        // A directory iterator gives names in no set order, so they are sorted before being
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LevelFileWriteTest, AFileThatHoldsAnotherLevelIsReplacedOnlyWhenAsked) {
    const auto file = dir / "level_1.json";
    EXPECT_EQ(WriteLevelFile(file, "first\n", false).outcome, WriteOutcome::Written);
    EXPECT_EQ(Held(file), "first\n");
    // The same bytes again are Unchanged, not Exists, so repeating a run without force is no
    // error.
    EXPECT_EQ(WriteLevelFile(file, "first\n", false).outcome, WriteOutcome::Unchanged);

    // Different bytes without force are refused: the result names the file and the old content
    // stays.
    const WriteResult refused = WriteLevelFile(file, "second\n", false);
    EXPECT_EQ(refused.outcome, WriteOutcome::Exists);
    EXPECT_EQ(refused.why, file.string() + " holds another level");
    EXPECT_EQ(Held(file), "first\n");

    EXPECT_EQ(WriteLevelFile(file, "second\n", true).outcome, WriteOutcome::Written);
    EXPECT_EQ(Held(file), "second\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"level_1.json"});
}

// Forces a real write error part way through and checks that the earlier file survives it.
TEST_F(LevelFileWriteTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    const auto file = dir / "level_1.json";
    std::ofstream(file) << "old\n";
    // A disk that fills after four bytes (a file size limit stops root too).
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // the write fails with an error instead, and that is the path under test.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult failed = WriteLevelFile(file, "a much longer level\n", true);
    // The limit is put back before the expectations run, since it holds for the whole process and
    // would also cut off test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(failed.outcome, WriteOutcome::Failed);
    EXPECT_NE(failed.why.find("cannot write"), std::string::npos) << failed.why;
    EXPECT_EQ(Held(file), "old\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"level_1.json"}) << "the part written is removed";

    // A missing parent folder is reported as Failed too.
    EXPECT_EQ(WriteLevelFile(dir / "missing" / "level_1.json", "new\n", false).outcome, WriteOutcome::Failed);
}

TEST_F(LevelFileWriteTest, LongWorkShowsItsProgressByTenths) {
    std::ostringstream shown;
    // Twenty steps in tenths give a line on each second step, ending with 20/20. The second run
    // has 9 steps, below the 10 passed as last argument, and prints nothing.
    Progress long_(shown, "dealt", 20, 10);
    for (int i = 0; i < 20; ++i) long_.Step();
    EXPECT_EQ(shown.str(),
              "dealt: 2/20\ndealt: 4/20\ndealt: 6/20\ndealt: 8/20\ndealt: 10/20\ndealt: 12/20\ndealt: 14/20\n"
              "dealt: 16/20\ndealt: 18/20\ndealt: 20/20\n");
    std::ostringstream quiet;
    Progress short_(quiet, "dealt", 9, 10);
    for (int i = 0; i < 9; ++i) short_.Step();
    EXPECT_EQ(quiet.str(), "");
}

}  // namespace
