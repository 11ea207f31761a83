/*
 * Hashes a block of bytes, splits text lines off its front and writes it to disk whole; NextLine
 * leaves its offset after each line it gives, so it ends up at the first byte behind the header.
 */
#include "engine/io/BuiltFile.h"

#include <cstring>

#include "engine/io/WholeFile.h"

namespace eng::BuiltFile {

uint64_t Checksum(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // Copied out, since the view may start at any alignment.
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    return h;
}

// For "ab\ncd" from 0 it gives "ab" and moves `at` to 3; the next call finds no newline, returns
// nothing and leaves `at` at 3.
std::optional<std::string_view> NextLine(std::string_view bytes, size_t& at) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    return line;
}

bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const WriteResult written = WriteWholeFile(file, bytes, true);
    if (written.outcome == WriteOutcome::Failed) {
        why = written.why;
        return false;
    }
    // The build compares the file's time with the tool's: one left as it was still counts as made now.
    if (written.outcome == WriteOutcome::Unchanged)
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    return true;
}

}  // namespace eng::BuiltFile
