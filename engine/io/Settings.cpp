/*
 * Holds the one settings store of the process and works out where the saved game lives. Current(),
 * Use() and the process reset share the pointer in Slot(), and each of them leaves a store in it.
 * OpenSaved() builds a SQLite store on the file SavePath() picks and installs it through Use();
 * the caller then hands the result to Unplayable(). Installing a store destroys the former one, so
 * a reference from Current() or OpenSaved() lasts only until the next Use() or reset.
 */
#include "engine/io/Settings.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/io/MemorySettingsStore.h"
#include "engine/io/SqliteSettingsStore.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<SettingsStore>& Slot() {
    static std::unique_ptr<SettingsStore> store;
    static bool registered = false;
    // Every access comes through here, so the reset is registered before a store can be installed;
    // the flag keeps later calls from registering it again.
    if (!registered) {
        registered = true;
        ProcessReset::Register(&store, [] { store = std::make_unique<MemorySettingsStore>(); });
    }
    return store;
}

void MakeFolder(const fs::path& folder) {
    // A bare file name such as my.db has an empty parent path, so there is no folder to make.
    if (folder.empty()) return;
    std::error_code ec;
    // With an error_code a failure is logged rather than thrown, and the caller still gets its
    // path.
    fs::create_directories(folder, ec);
    if (ec) DevLog::Error("settings", folder.string() + ": cannot create the folder (" + ec.message() + ")");
}

}  // namespace

SettingsStore& Settings::Current() {
    std::unique_ptr<SettingsStore>& store = Slot();
    if (!store) store = std::make_unique<MemorySettingsStore>();
    return *store;
}

void Settings::Use(std::unique_ptr<SettingsStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

fs::path Settings::UserDataFolder() {
    // SDL knows each platform's place (the app's internal storage on Android); it makes the folder.
    if (char* pref = SDL_GetPrefPath("dicelane", "dicelane")) {
        // The path copies the text, so SDL's buffer can be freed before returning.
        fs::path folder = pref;
        SDL_free(pref);
        return folder;
    }
    fs::path folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        folder = fs::path(xdg) / "dicelane" / "dicelane";
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = fs::path(home) / ".local" / "share" / "dicelane" / "dicelane";
    else
        folder = fs::current_path();
    MakeFolder(folder);
    return folder;
}

fs::path Settings::SavePath(int argc, const char* const* argv) {
    const std::string_view flag = kSaveFlag;
    fs::path file;
    // The scan runs to the end, so the last flag wins: "--save a.db --save=b.db" gives b.db.
    for (int i = 1; i < argc && argv[i]; ++i) {
        std::string_view arg = argv[i];
        if (arg == flag) {
            if (i + 1 < argc && argv[i + 1])
                file = argv[++i];
            else
                DevLog::Error("settings", "--save needs a file name; using the usual save file");
        } else if (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=') {
            // Skips the flag and the '='; "--save=" alone leaves the name empty, which falls
            // through to the environment variable below.
            file = std::string(arg.substr(flag.size() + 1));
        }
    }
    if (file.empty())
        if (const char* env = std::getenv(kSaveEnv); env && *env) file = env;
    if (file.empty()) return UserDataFolder() / kFileName;
    MakeFolder(file.parent_path());
    return file;
}

SqliteSettingsStore& Settings::OpenSaved(int argc, const char* const* argv) {
    auto store = std::make_unique<SqliteSettingsStore>(SavePath(argc, argv));
    // Taken before the move empties the local pointer; the store itself stays at the same address.
    SqliteSettingsStore& opened = *store;
    DevLog::Info("settings", "saved game: " + opened.File().string() +
                                 (opened.IsOpen() ? "" : " (not open for writing)"));
    Use(std::move(store));
    return opened;
}

std::string Settings::Unplayable(const SqliteSettingsStore& save) {
    switch (save.GetAccess()) {
        case SqliteSettingsStore::Access::InUse:
            return "the saved game " + save.File().string() + " is in use by another copy of dicelane";
        case SqliteSettingsStore::Access::CannotRead:
            return "the saved game " + save.File().string() +
                   " exists but cannot be read (another program may hold it); not starting a fresh game "
                   "over it";
        case SqliteSettingsStore::Access::Writable:
        case SqliteSettingsStore::Access::ReadOnly:
            break;
    }
    return {};
}

}  // namespace eng
