// Text resources by path under the data folder.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/io/TextResources.h"
#include "tests/engine/io/EnvVar.h"
#include "tests/engine/io/SqliteTestFiles.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace dl::test {
namespace {

namespace fs = std::filesystem;

class TextResourcesTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        fs::create_directories(data / "Levels");
        fs::create_directories(data / "Data");
        WriteFile(data / "Levels" / "level_3.json", R"({"EnemyCount": 4})");
        WriteFile(data / "Levels" / "level_3.txt", "the json file wins");
        WriteFile(data / "Data" / "BonusScene.txt", "\xEF\xBB\xBFline one\nline two\n");
        eng::TextResources::SetDataFolder(data);
    }
    TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(TextResourcesTest, APathWithoutExtensionFindsTheJsonThenTheTextFile) {
    std::optional<eng::TextResource> level = eng::TextResources::Read("Levels/level_3");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Levels/level_3.json");
    EXPECT_EQ(level->text, R"({"EnemyCount": 4})");

    // The byte-order mark some editors write is not part of the text.
    EXPECT_EQ(eng::TextResources::Load("Data/BonusScene"), "line one\nline two\n");
    EXPECT_EQ(eng::TextResources::Load("Data/BonusScene.txt"), "line one\nline two\n");
    EXPECT_EQ(eng::TextResources::Load("Data\\BonusScene"), "line one\nline two\n");
    EXPECT_FALSE(eng::DevLog::Contains("resources"));
}

TEST_F(TextResourcesTest, AMissingResourceIsReportedByPath) {
    EXPECT_FALSE(eng::TextResources::Load("Levels/level_99"));
    EXPECT_TRUE(eng::DevLog::Contains("Levels/level_99: no such text resource", eng::LogLevel::Error));
    EXPECT_FALSE(eng::TextResources::Load("Levels"));  // a folder is not a resource
}

TEST_F(TextResourcesTest, PathsThatLeaveTheDataFolderAreRefused) {
    WriteFile(dir / "secret.json", "{}");
    for (const char* path : {"../secret", "Levels/../../secret", "/etc/passwd", "..\\secret", ""}) {
        eng::DevLog::ClearRecent();
        EXPECT_FALSE(eng::TextResources::Load(path)) << path;
        EXPECT_TRUE(eng::DevLog::Contains(std::string(path) + ": not a path inside the data folder",
                                          eng::LogLevel::Error))
            << path;
    }
}

TEST_F(TextResourcesTest, TheDataFolderComesFromTheSetterThenTheEnvironmentThenTheSourceTree) {
    EXPECT_EQ(eng::TextResources::DataFolder(), data);
    eng::ProcessReset::ResetAll();
    {
        EnvVar env("DICELANE_DATA", data.string());
        EXPECT_EQ(eng::TextResources::DataFolder(), data);
        EXPECT_TRUE(eng::TextResources::Load("Levels/level_3"));
    }
    EnvVar env("DICELANE_DATA", std::nullopt);
    EXPECT_EQ(eng::TextResources::DataFolder(), fs::path(DICELANE_DATA_DIR));
}

}  // namespace
}  // namespace dl::test
