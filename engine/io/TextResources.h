#pragma once
// Text resources shipped with the game, found by path under the data folder without an extension:
// "Levels/level_3" is <data>/Levels/level_3.json, else <data>/Levels/level_3.txt, else the path as
// given ("Data/BonusScene.txt"). The data folder is the source tree's data/ unless the
// DICELANE_DATA environment variable or SetDataFolder() says otherwise. A file not in the data
// folder is looked for in the build's data folder, where the build writes the data files it makes
// from code (Sprites/UiSprites.sheet); a packaged game ships both folders' files as one.
//
// A missing file, or a path that would leave the data folder (an absolute path, a ".." part), is a
// dev-log error naming the path, and the load returns nothing; callers take their own fallback.
// A UTF-8 byte-order mark at the start is dropped.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct TextResource {
    std::string name;  // the file found, relative to the data folder ("Levels/level_3.json")
    std::string text;
};

class TextResources {
public:
    static std::optional<std::string> Load(std::string_view path);
    // Like Load, and also says which file was read, for error messages about its content.
    static std::optional<TextResource> Read(std::string_view path);

    static std::filesystem::path DataFolder();
    // The folder of the data files the build makes (the build tree's data/).
    static std::filesystem::path BuiltDataFolder();
    // Overrides the data folder until the process reset (an empty path goes back to the default).
    static void SetDataFolder(std::filesystem::path folder);
};

}  // namespace eng
