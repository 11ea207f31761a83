/*
 * Scans one folder for files whose level number is above a limit and returns their paths in number
 * order.
 */
#include "tools/authoring/LevelFiles.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "game/ai/GameLevel.h"

std::vector<std::filesystem::path> LevelFilesAbove(const std::filesystem::path& folder, int32_t levels) {
    std::vector<std::pair<int32_t, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<int32_t> n = GameLevel::LevelNumberOf(it->path());
        if (n && *n > levels) found.emplace_back(*n, it->path());
    }
    // Pairs compare by number first, so level_10 follows level_9, where paths sorted as text would
    // put it before.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& [n, file] : found) files.push_back(std::move(file));
    return files;
}
