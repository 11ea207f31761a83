#pragma once
// The one reader of the files shipped with the game (levels, the upgrade table, tunables, UI
// layouts, the sprite sheet, the font), found by path without an extension: "Levels/level_3" is
// Levels/level_3.json, else Levels/level_3.txt, else the path as given ("Data/BonusScene.txt").
//
// Where they are read from (ResourceSource, all through SDL's file abstraction):
// - on a phone, the app package's assets, which the build packs from data/ and the build's data/;
// - on the desktop, a packed asset tree named by DICELANE_ASSETS (or UseAssets()), the same
//   layout as the phone's assets; otherwise the data folder (the source tree's data/ unless
//   DICELANE_DATA or SetDataFolder() says otherwise) and then the build's data folder, where the
//   build writes the files it makes (Sprites/UiSprites.sheet, Fonts/).
//
// A missing file, or a path that would leave the data folder (an absolute path, a ".." part), is a
// dev-log error naming the path, and the load returns nothing; callers take their own fallback.
// A UTF-8 byte-order mark at the start is dropped.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ResourceSource;

struct TextResource {
    std::string name;  // the file found, relative to the data folder ("Levels/level_3.json")
    std::string text;
};

class TextResources {
public:
    static constexpr const char* kAssetsEnv = "DICELANE_ASSETS";

    static std::optional<std::string> Load(std::string_view path);
    // Like Load, and also says which file was read, for error messages about its content.
    static std::optional<TextResource> Read(std::string_view path);
    // The names of the shipped files directly in `folder` ("Levels"), sorted, each once.
    static std::vector<std::string> List(std::string_view folder);
    // Where the files are read from, for dev-log lines ("data and build/debug/data").
    static std::string Where();

    static std::filesystem::path DataFolder();
    // The folder of the data files the build makes (the build tree's data/).
    static std::filesystem::path BuiltDataFolder();
    // Overrides the data folder until the process reset (an empty path goes back to the default).
    static void SetDataFolder(std::filesystem::path folder);
    // Reads from a packed asset tree until the process reset: `prefix` goes before every path, so
    // a folder needs its trailing '/'; an empty one is the app package's own assets.
    static void UseAssets(std::string prefix);
    // Reads from `source` alone until the process reset (or the next SetDataFolder or UseAssets):
    // a reader of files made in memory, for programs that feed the loaders text of their own.
    static void UseSource(std::unique_ptr<ResourceSource> source);
};

}  // namespace eng
