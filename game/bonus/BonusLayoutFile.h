#pragma once
// Reads a bonus layout file: one AreaGroups record of JSON per line, in file order. A line may end
// with a carriage return; a blank line (an editor's last line feed, a gap between records) holds no
// record and is passed over. A line that is not a buildable record is skipped with a dev-log error
// "<source>:<line>: <reason>", and the records around it are kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/bonus/AreaGroups.h"

struct BonusLayoutLine {
    int32_t Line = 0;  // 1 for the file's first line
    AreaGroups Layout;
};

std::vector<BonusLayoutLine> ReadBonusLayouts(std::string_view text, std::string_view source);
