/*
 * Cuts the text at line feeds and keeps a record only after two checks: the reader must parse it,
 * then AreaGroupsProblem must find nothing wrong. Neither failure stops the loop, so a bad line
 * costs only itself.
 */
#include "game/bonus/BonusLayoutFile.h"

#include "engine/core/DevLog.h"
#include "engine/io/JsonReader.h"

namespace {
constexpr std::string_view kTag = "bonus";

bool Blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }
}  // namespace

std::vector<BonusLayoutLine> ReadBonusLayouts(std::string_view text, std::string_view source) {
    std::vector<BonusLayoutLine> out;
    int32_t number = 0;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        // The last piece ends at size(), so this puts from past it and the loop stops.
        from = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Blank(line)) continue;
        const std::string where = std::string(source) + ":" + std::to_string(number);
        BonusLayoutLine entry{number, {}};
        eng::JsonReader reader(line, where);
        if (!reader.Read(entry.Layout)) {
            reader.Report(kTag);
            eng::DevLog::Error(kTag, where + ": the line is skipped");
            continue;
        }
        if (const std::string problem = AreaGroupsProblem(entry.Layout); !problem.empty()) {
            eng::DevLog::Error(kTag, where + ": " + problem + "; the line is skipped");
            continue;
        }
        out.push_back(std::move(entry));
    }
    return out;
}
