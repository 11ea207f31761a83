// Text resources by path under the data folder, and from a packed asset tree (the layout of the
// phone's assets) through the same reader.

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

// A packed tree as the phone's assets hold it: files and the index of them, nothing listed by the
// file system. A stray file beside them that the index lacks was never packed.
class PackedAssetsTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        fs::create_directories(tree / "Levels" / "Old");
        fs::create_directories(tree / "Sprites");
        WriteFile(tree / "Levels" / "level_1.json", R"({"EnemyCount": 6})");
        WriteFile(tree / "Levels" / "level_2.json", R"({"EnemyCount": 7})");
        WriteFile(tree / "Levels" / "Old" / "level_3.json", "{}");
        WriteFile(tree / "Levels" / "level_9.json", "never packed");
        WriteFile(tree / "Sprites" / "UiSprites.sheet", std::string("\x89sheet\0with\0zeros", 18));
        WriteFile(tree / "AssetIndex.txt",
                  "Levels/Old/level_3.json\nLevels/level_1.json\r\nLevels/level_2.json\nSprites/UiSprites.sheet\n"
                  "Data/BonusScene.txt\n");
        prefix = tree.string() + "/";
    }
    TempDir dir;
    fs::path tree = dir / "assets";
    std::string prefix;
};

TEST_F(PackedAssetsTest, FilesAreReadWholeAndListedFromTheIndexOnly) {
    eng::TextResources::UseAssets(prefix);
    std::optional<eng::TextResource> level = eng::TextResources::Read("Levels/level_2");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Levels/level_2.json");
    EXPECT_EQ(level->text, R"({"EnemyCount": 7})");
    // Binary files come back byte for byte, zeros included.
    EXPECT_EQ(eng::TextResources::Load("Sprites/UiSprites.sheet"), std::string("\x89sheet\0with\0zeros", 18));
    // The folder's own files, from the index: no sub-folder's, and not the file never packed.
    EXPECT_EQ(eng::TextResources::List("Levels"), (std::vector<std::string>{"level_1.json", "level_2.json"}));
    EXPECT_EQ(eng::TextResources::List("Levels/Old"), (std::vector<std::string>{"level_3.json"}));
    EXPECT_TRUE(eng::TextResources::List("Nothing").empty());
    EXPECT_FALSE(eng::DevLog::Contains("resources"));

    EXPECT_FALSE(eng::TextResources::Load("Levels/level_9"));
    EXPECT_TRUE(eng::DevLog::Contains("Levels/level_9: no such text resource", eng::LogLevel::Error));
    // Indexed but gone from the package: unreadable, named with where it was looked for.
    EXPECT_FALSE(eng::TextResources::Load("Data/BonusScene"));
    EXPECT_TRUE(eng::DevLog::Contains("Data/BonusScene.txt: cannot be read (in " + prefix + ")", eng::LogLevel::Error));
    // The same paths as in a folder are refused.
    EXPECT_FALSE(eng::TextResources::Load("../assets/Levels/level_1"));
}

TEST_F(PackedAssetsTest, TheEnvironmentChoosesTheTreeAndTheProcessResetForgetsIt) {
    {
        EnvVar env(eng::TextResources::kAssetsEnv, tree.string());  // no trailing '/': one is added
        EXPECT_EQ(eng::TextResources::Load("Levels/level_1"), R"({"EnemyCount": 6})");
        EXPECT_EQ(eng::TextResources::Where(), prefix);
    }
    eng::ProcessReset::ResetAll();
    eng::TextResources::SetDataFolder(tree);  // a folder: listed by the file system, stray file too
    EXPECT_EQ(eng::TextResources::List("Levels"),
              (std::vector<std::string>{"level_1.json", "level_2.json", "level_9.json"}));
}

TEST_F(PackedAssetsTest, WithoutAnIndexFilesAreStillReadButNoneIsListed) {
    fs::remove(tree / "AssetIndex.txt");
    eng::TextResources::UseAssets(prefix);
    EXPECT_EQ(eng::TextResources::Load("Levels/level_1"), R"({"EnemyCount": 6})");
    EXPECT_TRUE(eng::TextResources::List("Levels").empty());
    EXPECT_TRUE(eng::DevLog::Contains(prefix + ": no AssetIndex.txt", eng::LogLevel::Error));
    EXPECT_FALSE(eng::TextResources::Load("Levels/level_99"));
}

// The tree the build packs for the phone holds every shipped file and the files the build makes,
// each listed once.
TEST_F(Fixture, TheBuildsPackedTreeHoldsDataAndTheBuildsData) {
    const fs::path packed = fs::path(DICELANE_BUILT_DATA_DIR).parent_path() / "assets";
    ASSERT_TRUE(fs::is_regular_file(packed / "AssetIndex.txt")) << packed << " was not packed";
    eng::TextResources::UseAssets(packed.string() + "/");
    EXPECT_EQ(eng::TextResources::List("Levels").size(), 60u);
    for (const char* path : {"Upgrade/PlayerUpgrade", "Scene/GameScene", "UI/UIStart", "Levels/level_60",
                             "Sprites/UiSprites.sheet", "Fonts/DejaVuSans-Bold.ttf",
                             "Fonts/DejaVuSans-Bold.font", "Sounds/Effects.clips"})
        EXPECT_TRUE(eng::TextResources::Read(path)) << path;
    EXPECT_FALSE(eng::DevLog::Contains("resources"));
}

}  // namespace
}  // namespace dl::test
