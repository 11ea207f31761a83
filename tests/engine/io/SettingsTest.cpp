// The process-wide store and where the saved game lives.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ProcessReset.h"
#include "engine/io/MemorySettingsStore.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteSettingsStore.h"
#include "tests/engine/io/EnvVar.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace dl::test {
namespace {

namespace fs = std::filesystem;

// Checks which store the process currently uses and how the path of the saved game is chosen. The
// fixture steers both environment variables that matter, so a test cannot reach a real save. Tests
// that write go through Settings::Current(), make the process let go of the store, then open the
// same file directly to see what reached the disk.
class SettingsTest : public Fixture {
protected:
    // Must stay first: members are initialised in declaration order, and xdg builds its value from
    // this folder.
    TempDir dir;
    // Keeps the per-user folder inside the test's own folder whatever a case does.
    EnvVar xdg{"XDG_DATA_HOME", (dir / "xdg").string()};
    EnvVar save{"DICELANE_SAVE", std::nullopt};
};

TEST_F(SettingsTest, TheResetPutsBackAFreshMemoryStore) {
    eng::Settings::Use(std::make_unique<eng::SqliteSettingsStore>(dir / "game.db"));
    ASSERT_TRUE(eng::Settings::Current().SetInt("PlayerCoin", 75));
    ASSERT_NE(dynamic_cast<eng::SqliteSettingsStore*>(&eng::Settings::Current()), nullptr);

    // This has to destroy the SQLite store as well as replace it, because a save file has one
    // owner at a time and the reopen below would find it in use.
    eng::ProcessReset::ResetAll();
    EXPECT_NE(dynamic_cast<eng::MemorySettingsStore*>(&eng::Settings::Current()), nullptr);
    EXPECT_EQ(eng::Settings::Current().GetInt("PlayerCoin", 0), 0);
    // The file kept its value; only the process let go of it.
    EXPECT_EQ(eng::SqliteSettingsStore(dir / "game.db").GetInt("PlayerCoin", 0), 75);
}

TEST_F(SettingsTest, TheSaveFileComesFromTheFlagThenTheEnvironmentThenTheUserFolder) {
    const std::string flagFile = (dir / "flag" / "a.db").string();
    const std::string envFile = (dir / "env" / "b.db").string();
    const fs::path userFile = dir / "xdg" / "dicelane" / "dicelane" / "settings.db";
    // A named string, because the cases keep only its c_str() pointer; the same goes for flagFile.
    const std::string joined = "--save=" + flagFile;

    struct Case {
        std::vector<const char*> args;
        bool env;
        fs::path expected;
    };
    // The flag rows set the environment too, so they show that the flag wins.
    const Case cases[] = {
        {{"dicelane"}, false, userFile},
        {{"dicelane"}, true, envFile},
        {{"dicelane", "--save", flagFile.c_str()}, true, flagFile},
        {{"dicelane", "--level", "3", joined.c_str()}, true, flagFile},
        {{"dicelane", "--save"}, false, userFile},  // a flag without a file is reported and ignored
    };
    for (const Case& c : cases) {
        EnvVar env("DICELANE_SAVE", c.env ? std::optional<std::string>(envFile) : std::nullopt);
        fs::path path = eng::Settings::SavePath(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(path, c.expected);
        // Nothing here creates the flag or env folders, so SavePath must; the SQLite store cannot
        // open a file in a missing folder.
        EXPECT_TRUE(fs::is_directory(path.parent_path())) << path;
    }
}

TEST_F(SettingsTest, OpenSavedMakesTheFileTheCurrentStore) {
    const std::string file = (dir / "saved.db").string();
    const char* args[] = {"dicelane", "--save", file.c_str()};
    eng::SqliteSettingsStore& store = eng::Settings::OpenSaved(3, args);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(&eng::Settings::Current(), &store);
    ASSERT_TRUE(eng::Settings::Current().SetInt("CurrentLevel", 9));
    // Drops the store that OpenSaved installed, freeing the file for the reopen; the `store`
    // reference must not be used after this.
    eng::Settings::Use(nullptr);
    EXPECT_EQ(eng::SqliteSettingsStore(file).GetInt("CurrentLevel", 1), 9);
}

}  // namespace
}  // namespace dl::test
