#include "tools/authoring/LevelFiles.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/ParseNumber.h"

std::optional<int32_t> LevelNumberOf(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext != ".json" && ext != ".txt") return std::nullopt;
    const std::string stem = file.stem().string();
    constexpr std::string_view prefix = "level_";
    if (!stem.starts_with(prefix) || stem.size() == prefix.size() || stem[prefix.size()] == '0')
        return std::nullopt;
    int32_t n = 0;
    if (!eng::ParseNumber(std::string_view(stem).substr(prefix.size()), n) || n < 1) return std::nullopt;
    return n;
}

std::vector<std::filesystem::path> LevelFilesAbove(const std::filesystem::path& folder, int32_t levels) {
    std::vector<std::pair<int32_t, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<int32_t> n = LevelNumberOf(it->path());
        if (n && *n > levels) found.emplace_back(*n, it->path());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& [n, file] : found) files.push_back(std::move(file));
    return files;
}
