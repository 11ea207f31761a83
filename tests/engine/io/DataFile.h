#pragma once
// Puts a file among the shipped files for a test: `bytes` at `name` in the test's own folder, which
// becomes the data folder (the build's data folder is still searched after it).

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/TextResources.h"
#include "tests/engine/io/TempDir.h"

namespace dl::test {

inline void PlaceDataFile(const TempDir& dir, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << bytes;
    eng::TextResources::SetDataFolder(dir.Path());
}

}  // namespace dl::test
