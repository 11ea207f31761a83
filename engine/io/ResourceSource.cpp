#include "engine/io/ResourceSource.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/core/DevLog.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// The whole file through SDL's file abstraction: a plain file on the desktop, an asset inside the
// app package on a phone. Nothing when it cannot be opened or read to its end.
std::optional<std::string> ReadThroughSdl(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    const Sint64 size = SDL_RWsize(rw);
    bool ok = true;
    if (size > 0) {
        // One read of the whole file: a byte at a time costs more than the rest of a start for the
        // larger files the build makes (the sprite sheet).
        // A compressed asset may come in several pieces.
        bytes.resize(static_cast<size_t>(size));
        size_t got = 0;
        for (size_t n; got < bytes.size() && (n = SDL_RWread(rw, bytes.data() + got, 1, bytes.size() - got)) > 0;)
            got += n;
        ok = got == bytes.size();
    } else {
        // Some streams do not know their size (a compressed asset): read until the end.
        char chunk[16384];
        for (size_t n; (n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0;) bytes.append(chunk, n);
    }
    SDL_RWclose(rw);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace

ResourceRead FolderSource::Read(const std::string& path, std::string& bytes) const {
    const fs::path file = root_ / path;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return ResourceRead::Missing;
    std::optional<std::string> read = ReadThroughSdl(file.string());
    if (!read) return ResourceRead::Unreadable;
    bytes = std::move(*read);
    return ResourceRead::Read;
}

std::vector<std::string> FolderSource::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(root_ / folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    return names;
}

AssetSource::AssetSource(std::string prefix) : prefix_(std::move(prefix)) {
    std::optional<std::string> index = ReadThroughSdl(prefix_ + kIndexName);
    if (!index) {
        DevLog::Error("resources", Where() + ": no " + std::string(kIndexName) +
                                       "; its files can be read but none can be listed (the level files cannot be counted)");
        return;
    }
    indexed_ = true;
    size_t start = 0;
    while (start < index->size()) {
        size_t end = index->find('\n', start);
        if (end == std::string::npos) end = index->size();
        std::string line = index->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files_.push_back(std::move(line));
        start = end + 1;
    }
    std::sort(files_.begin(), files_.end());
}

ResourceRead AssetSource::Read(const std::string& path, std::string& bytes) const {
    // The index says what was packed, so a file it lacks is missing without a try to open it.
    if (indexed_ && !std::binary_search(files_.begin(), files_.end(), path)) return ResourceRead::Missing;
    std::optional<std::string> read = ReadThroughSdl(prefix_ + path);
    if (!read) return indexed_ ? ResourceRead::Unreadable : ResourceRead::Missing;
    bytes = std::move(*read);
    return ResourceRead::Read;
}

std::vector<std::string> AssetSource::List(const std::string& folder) const {
    const std::string start = folder.empty() ? std::string() : folder + "/";
    std::vector<std::string> names;
    for (auto it = std::lower_bound(files_.begin(), files_.end(), start);
         it != files_.end() && it->starts_with(start); ++it) {
        std::string rest = it->substr(start.size());
        if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(std::move(rest));
    }
    return names;
}

}  // namespace eng
