#pragma once
// Level files are written whole or not at all (eng::WriteWholeFile): a torn level file would make
// the game play the level before it instead. A file that holds another level is replaced only when
// asked.

#include <filesystem>
#include <string_view>

#include "engine/io/WholeFile.h"

using eng::HoldsText;
using eng::WriteOutcome;
using eng::WriteResult;

inline WriteResult WriteLevelFile(const std::filesystem::path& file, std::string_view text, bool replace) {
    WriteResult result = eng::WriteWholeFile(file, text, replace);
    if (result.outcome == WriteOutcome::Exists) result.why = file.string() + " holds another level";
    return result;
}
