/*
 * Serves loaders from a map of path to bytes in place of the disk. UseFiles clears process-wide
 * state, then hands the map to a new source, which the text reader owns from then on. Reads and
 * listings both come from that one map, which stays unchanged until the next call.
 */
#include "tests/fuzz/MemorySource.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/io/ResourceSource.h"
#include "engine/io/TextResources.h"

namespace dl::fuzz {
namespace {

class MemorySource final : public eng::ResourceSource {
public:
    explicit MemorySource(std::map<std::string, std::string> files) : files_(std::move(files)) {}

    // The path must match a key exactly, extension included; on a miss `bytes` is left untouched.
    eng::ResourceRead Read(const std::string& path, std::string& bytes) const override {
        auto it = files_.find(path);
        if (it == files_.end()) return eng::ResourceRead::Missing;
        bytes = it->second;
        return eng::ResourceRead::Read;
    }

    std::vector<std::string> List(const std::string& folder) const override {
        std::vector<std::string> names;
        // With "Levels" the prefix is "Levels/", so "Levels/level_1.json" lists as "level_1.json",
        // while "Levels/a/b.json" is skipped for its further slash. An empty folder lists
        // top-level files only.
        const std::string prefix = folder.empty() ? std::string() : folder + "/";
        for (const auto& [path, bytes] : files_)
            if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
                names.push_back(path.substr(prefix.size()));
        return names;
    }

    std::string Where() const override { return "the fuzz input"; }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace

void UseFiles(std::map<std::string, std::string> files) {
    eng::ProcessReset::ResetAll();
    eng::DevLog::SetEcho(false);
    eng::DevLog::ClearRecent();
    eng::TextResources::UseSource(std::make_unique<MemorySource>(std::move(files)));
}

}  // namespace dl::fuzz
