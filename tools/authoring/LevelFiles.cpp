#include "tools/authoring/LevelFiles.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/ParseNumber.h"

std::vector<std::filesystem::path> LevelFilesAbove(const std::filesystem::path& folder, int32_t levels) {
    std::vector<std::pair<int32_t, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json") continue;
        const std::string stem = file.stem().string();
        constexpr std::string_view prefix = "level_";
        if (!stem.starts_with(prefix) || stem.size() == prefix.size() || stem[prefix.size()] == '0') continue;
        int32_t n = 0;
        if (eng::ParseNumber(std::string_view(stem).substr(prefix.size()), n) && n > levels)
            found.emplace_back(n, file);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& [n, file] : found) files.push_back(std::move(file));
    return files;
}
