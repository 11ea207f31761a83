/*
 * Turns a path without an extension into the text of a shipped file, and a folder into a list of
 * names, by asking a short list of sources in order. One process-wide record holds both the choice
 * made by the setters and the source list built from it. Each setter empties that list and the
 * next Read, List or Where builds it again, so the environment is looked at then and not on every
 * call.
 */
#include "engine/io/TextResources.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/io/ResourceSource.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kResourcesTag = "resources";

struct Choice {
    fs::path folder;                    // SetDataFolder()
    std::optional<std::string> assets;  // UseAssets()
    std::vector<std::unique_ptr<ResourceSource>> sources;  // made on first use from the above
};

Choice& Chosen() {
    static Choice choice;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // The flag keeps this to one registration; the reset puts back an empty choice, so the
        // next use starts from the defaults.
        ProcessReset::Register(&choice, [] { choice = Choice{}; });
    }
    return choice;
}

const std::vector<std::unique_ptr<ResourceSource>>& Sources() {
    Choice& c = Chosen();
    // A list with something in it stands until a setter or the reset clears it, which is also how
    // a source given to UseSource bypasses the choice below.
    if (!c.sources.empty()) return c.sources;
    std::optional<std::string> assets = c.assets;
    // The environment counts only when no setter has chosen, so SetDataFolder wins over it.
    if (!assets && c.folder.empty()) {
        if (const char* env = std::getenv(TextResources::kAssetsEnv); env && *env) {
            assets = env;
            if (!assets->ends_with('/')) *assets += '/';
        }
#ifdef __ANDROID__
        if (!assets) assets = "";  // the app package's assets
#endif
    }
    if (assets) {
        c.sources.push_back(std::make_unique<AssetSource>(*assets));
    } else {
        // The data folder goes first, so its file wins over a built one of the same name.
        c.sources.push_back(std::make_unique<FolderSource>(TextResources::DataFolder()));
        c.sources.push_back(std::make_unique<FolderSource>(TextResources::BuiltDataFolder()));
    }
    return c.sources;
}

// The path as a relative path inside the data folder, or nothing when it would leave it.
std::optional<std::string> Inside(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string normal(path);
    for (char& c : normal)
        if (c == '\\') c = '/';  // paths written on Windows-style tools
    fs::path p(normal);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
    // Whole parts are compared: "a..b" passes, while "Levels/../x" is refused even though it would
    // stay inside.
    for (const fs::path& part : p)
        if (part == "..") return std::nullopt;
    return p.generic_string();
}

}  // namespace

fs::path TextResources::DataFolder() {
    if (!Chosen().folder.empty()) return Chosen().folder;
    if (const char* env = std::getenv("DICELANE_DATA"); env && *env) return env;
    return DICELANE_DATA_DIR;
}

fs::path TextResources::BuiltDataFolder() {
    return DICELANE_BUILT_DATA_DIR;
}

void TextResources::SetDataFolder(fs::path folder) {
    Choice& c = Chosen();
    c.folder = std::move(folder);
    // Sources prefers assets to a folder, so an earlier choice of assets must go.
    c.assets.reset();
    c.sources.clear();
}

void TextResources::UseAssets(std::string prefix) {
    Choice& c = Chosen();
    c.folder.clear();
    c.assets = std::move(prefix);
    c.sources.clear();
}

void TextResources::UseSource(std::unique_ptr<ResourceSource> source) {
    Choice& c = Chosen();
    c.folder.clear();
    c.assets.reset();
    c.sources.clear();
    c.sources.push_back(std::move(source));
}

std::string TextResources::Where() {
    std::string where;
    for (const auto& source : Sources()) where += (where.empty() ? "" : " and ") + source->Where();
    return where;
}

std::optional<TextResource> TextResources::Read(std::string_view path) {
    std::optional<std::string> relative = Inside(path);
    if (!relative) {
        DevLog::Error(kResourcesTag, std::string(path) + ": not a path inside the data folder");
        return std::nullopt;
    }
    // All three endings are tried in one source before the next is asked: a .txt in the data
    // folder beats a .json in the built one.
    for (const auto& source : Sources())
        for (const char* ext : {".json", ".txt", ""}) {
            const std::string name = *relative + ext;
            std::string bytes;
            switch (source->Read(name, bytes)) {
                case ResourceRead::Missing: continue;
                // A file that is there but fails ends the search, so a copy in a later source does
                // not hide the trouble.
                case ResourceRead::Unreadable:
                    DevLog::Error(kResourcesTag, name + ": cannot be read (in " + source->Where() + ")");
                    return std::nullopt;
                case ResourceRead::Read:
                    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
                    return TextResource{.name = name, .text = std::move(bytes)};
            }
        }
    DevLog::Error(
        kResourcesTag,
        std::string(path) + ": no such text resource (looked for .json and .txt in " + Where() + ")");
    return std::nullopt;
}

std::optional<std::string> TextResources::Load(std::string_view path) {
    std::optional<TextResource> found = Read(path);
    if (!found) return std::nullopt;
    return std::move(found->text);
}

std::vector<std::string> TextResources::List(std::string_view folder) {
    std::vector<std::string> names;
    // Inside refuses an empty path, but here empty means the top folder.
    std::optional<std::string> relative = folder.empty() ? std::string() : Inside(folder);
    if (!relative) return names;
    for (const auto& source : Sources()) {
        std::vector<std::string> found = source->List(*relative);
        names.insert(names.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace eng
