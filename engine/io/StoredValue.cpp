/*
 * Turns loosely typed stored settings into the integer or text a caller asks for, and logs where
 * the two don't match. A read leaves the stored content as it was and changes only its reported
 * flag, so a bad value is logged on its first mismatched read and stays quiet after that. Reads
 * and replacement share one number parser, so text that reads as an integer is also overwritten by
 * an integer without a warning.
 */
#include "engine/io/StoredValue.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/DevLog.h"

namespace eng::io {
namespace {

// Held in 64 bits so that one step past either limit, and the clamp of a wide value, can't
// overflow.
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// For Other the pointer is into v.text, so use it before v changes.
const char* KindName(const StoredValue& v) {
    switch (v.kind) {
        case StoredValue::Kind::Integer:
            return "an integer";
        case StoredValue::Kind::Text:
            return "text";
        case StoredValue::Kind::Other:
            return v.text.c_str();
    }
    return "something else";
}

// The flag lives in the value itself, so a value put in its place brings its own flag.
void ReportOnce(std::string_view where, std::string_view key, StoredValue& value, std::string_view problem,
                std::string_view reading) {
    if (value.reported) return;
    value.reported = true;
    std::string line(where);
    line += ": ";
    line += key;
    line += ' ';
    line += problem;
    line += "; reading ";
    line += reading;
    DevLog::Error("settings", line);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A whole number written as text, spaces around it allowed; digits beyond 64 bits read as its end.
std::optional<int64_t> NumberIn(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // Rejects trailing characters, as in "12abc" or "3.5". An overflowing number still has all its
    // digits consumed, so it passes on to the range check.
    if (ptr != end) return std::nullopt;
    // One past the 32-bit limit is enough for the caller's clamp: twenty nines give 2147483648,
    // which is then read as 2147483647.
    if (ec == std::errc::result_out_of_range) return text.front() == '-' ? kMin - 1 : kMax + 1;
    if (ec != std::errc{}) return std::nullopt;
    return n;
}

std::string Quoted(std::string_view text) {
    return std::string(1, '"').append(text).append(1, '"');
}

// The old value as a dev-log line shows it, so whoever edited it can put it back.
std::string Shown(const StoredValue& v) {
    switch (v.kind) {
        case StoredValue::Kind::Integer:
            return std::to_string(v.integer);
        case StoredValue::Kind::Text:
            return "the text " + Quoted(v.text);
        case StoredValue::Kind::Other:
            return v.text;
    }
    return {};
}

// Not symmetric: the text "42" can be read as an integer, but the integer 42 can't be read as
// text.
bool ReadableAs(const StoredValue& old, StoredValue::Kind kind) {
    if (kind == StoredValue::Kind::Text) return old.kind == StoredValue::Kind::Text;
    return old.kind == StoredValue::Kind::Integer ||
           (old.kind == StoredValue::Kind::Text && NumberIn(old.text).has_value());
}

}  // namespace

int32_t IntOrDefault(std::string_view where, std::string_view key, StoredValue& value, int32_t def) {
    std::optional<int64_t> n;
    if (value.kind == StoredValue::Kind::Integer) n = value.integer;
    if (value.kind == StoredValue::Kind::Text) n = NumberIn(value.text);
    if (!n) {
        ReportOnce(where, key, value, std::string("holds ") + KindName(value) + ", not an integer",
                   "the default " + std::to_string(def));
        return def;
    }
    // Clamp before narrowing: 3000000000 becomes 2147483647, and the difference from *n triggers
    // the report below.
    const int32_t held = static_cast<int32_t>(std::clamp(*n, kMin, kMax));
    // Text is reported even when it parses cleanly.
    if (value.kind == StoredValue::Kind::Text)
        ReportOnce(where, key, value, "holds the text " + Quoted(value.text) + ", not an integer",
                   std::to_string(held));
    else if (held != *n)
        ReportOnce(where, key, value, "holds " + std::to_string(*n) + ", out of range for a 32-bit integer",
                   std::to_string(held));
    return held;
}

std::string StringOrDefault(std::string_view where, std::string_view key, StoredValue& value,
                            std::string_view def) {
    if (value.kind == StoredValue::Kind::Text) return value.text;
    ReportOnce(where, key, value, std::string("holds ") + KindName(value) + ", not text",
               "the default " + Quoted(def));
    return std::string(def);
}

void Replace(std::string_view where, StoredValues& values, std::string_view key, StoredValue value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
        return;
    }
    // Judged by the new value's kind, and logged before the assignment below destroys the old
    // content.
    if (!ReadableAs(it->second, value.kind)) {
        std::string line(where);
        line += ": ";
        line += key;
        line += " held ";
        line += Shown(it->second);
        line += ", which the game could not read; replacing it";
        DevLog::Warn("settings", line);
    }
    it->second = std::move(value);
}

}  // namespace eng::io
