// The packed asset tree's index, read as the reader reads it when it plays from packed assets,
// then listed and read by the names the game asks for.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/ResourceSource.h"
#include "engine/io/TextResources.h"
#include "tests/fuzz/MemorySource.h"

namespace {

// A tree of one file, the index, in a folder of this process's own, removed when it ends.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dicelane-fuzz-assets-" + std::to_string(getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& Tree() {
    static const Folder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({});
    {
        std::ofstream index(Tree() / eng::AssetSource::kIndexName, std::ios::binary | std::ios::trunc);
        index.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::TextResources::UseAssets(Tree().string() + "/");
    eng::TextResources::List("Levels");
    eng::TextResources::List("");
    eng::TextResources::Read("Levels/level_1");
    return 0;
}
