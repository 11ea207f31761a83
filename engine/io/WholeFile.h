#pragma once
// Writes a file whole or not at all: the text goes to a temporary file beside it, is flushed to the
// disk and then renamed into place, so a run stopped half way, a full disk or a failed write never
// leaves a torn file and never loses the file that was there. A file that holds something else is
// replaced only when asked; without `replace` a file that appears meanwhile is kept too.

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

enum class WriteOutcome {
    Written,    // the file now holds the text
    Unchanged,  // it held the text already and was not touched
    Exists,     // it holds something else and `replace` was not given; nothing was written
    Failed,     // nothing was written; `why` says what failed
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Failed;
    std::string why;
};

// Puts `text` in `file`, replacing a different one only when `replace` is set; the folder must exist.
WriteResult WriteWholeFile(const std::filesystem::path& file, std::string_view text, bool replace);

// True when `file` exists and holds exactly `text`.
bool HoldsText(const std::filesystem::path& file, std::string_view text);

}  // namespace eng
