#include "engine/io/TextResources.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTag = "resources";

fs::path& Override() {
    static fs::path folder;
    static bool registered = false;
    if (!registered) {
        registered = true;
        ProcessReset::Register(&folder, [] { folder.clear(); });
    }
    return folder;
}

// The path as a relative path inside the data folder, or nothing when it would leave it.
std::optional<fs::path> Inside(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string normal(path);
    for (char& c : normal)
        if (c == '\\') c = '/';  // paths written on Windows-style tools
    fs::path p(normal);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
    for (const fs::path& part : p)
        if (part == "..") return std::nullopt;
    return p;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<std::string> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file: a character at a time costs more than the rest of a start
    // for the larger files the build makes (the sprite sheet).
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) return std::nullopt;
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

fs::path TextResources::DataFolder() {
    if (!Override().empty()) return Override();
    if (const char* env = std::getenv("DICELANE_DATA"); env && *env) return env;
    return DICELANE_DATA_DIR;
}

fs::path TextResources::BuiltDataFolder() {
    return DICELANE_BUILT_DATA_DIR;
}

void TextResources::SetDataFolder(fs::path folder) {
    Override() = std::move(folder);
}

std::optional<TextResource> TextResources::Read(std::string_view path) {
    std::optional<fs::path> relative = Inside(path);
    if (!relative) {
        DevLog::Error(kTag, std::string(path) + ": not a path inside the data folder");
        return std::nullopt;
    }
    const fs::path folder = DataFolder();
    for (const fs::path& root : {folder, BuiltDataFolder()})
        for (const char* ext : {".json", ".txt", ""}) {
            fs::path name = *relative;
            name += ext;
            if (!IsFile(root / name)) continue;
            if (std::optional<std::string> text = ReadAll(root / name))
                return TextResource{.name = name.generic_string(), .text = std::move(*text)};
            DevLog::Error(kTag, name.generic_string() + ": cannot be read");
            return std::nullopt;
        }
    DevLog::Error(kTag, std::string(path) + ": no such text resource (looked for .json and .txt in " +
                            folder.string() + " and " + BuiltDataFolder().string() + ")");
    return std::nullopt;
}

std::optional<std::string> TextResources::Load(std::string_view path) {
    std::optional<TextResource> found = Read(path);
    if (!found) return std::nullopt;
    return std::move(found->text);
}

}  // namespace eng
