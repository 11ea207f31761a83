#pragma once
// The process-wide settings store the game reads and writes, and where the saved game lives.
//
// Until an app opens the saved game, Current() is a fresh in-memory store, and the process reset
// puts one back, so a test never touches the disk unless it opens a file itself.
//
// The saved game is the file named by `--save FILE` (or `--save=FILE`) on the command line, else by
// the DICELANE_SAVE environment variable, else settings.db in the per-user data folder
// (on the desktop $XDG_DATA_HOME/dicelane/dicelane, usually ~/.local/share/dicelane/dicelane).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/SettingsStore.h"

namespace eng {

class SqliteSettingsStore;

class Settings {
public:
    static constexpr const char* kSaveFlag = "--save";
    static constexpr const char* kSaveEnv = "DICELANE_SAVE";
    static constexpr const char* kFileName = "settings.db";

    static SettingsStore& Current();
    // Makes `store` the current store (a null pointer puts back a fresh in-memory one).
    static void Use(std::unique_ptr<SettingsStore> store);

    // The saved game's file for this command line and environment; creates its folder.
    static std::filesystem::path SavePath(int argc, const char* const* argv);
    // The per-user data folder, created if missing.
    static std::filesystem::path UserDataFolder();
    // Opens the saved game named by SavePath() and makes it current. Check Unplayable() before
    // playing from it.
    static SqliteSettingsStore& OpenSaved(int argc, const char* const* argv);
    // Why the game must not be played from `save`, as a sentence an app prints before it exits
    // with kUnplayableExit: another copy of the game holds it, or it exists but cannot be read
    // (a fresh game in its place would look like lost progress). Empty when it can be played, even
    // when its progress is only kept in memory for now.
    static std::string Unplayable(const SqliteSettingsStore& save);
    static constexpr int kUnplayableExit = 3;
};

}  // namespace eng
