#pragma once
// Internal to engine/io: one value as a settings store holds it in memory, and the rules that turn
// it into what a caller asked for. Shared by the memory and SQLite stores so both read a hand-edited
// value the same way:
// - an integer beyond the 32-bit range reads as the nearest end of the range;
// - text that is a whole number (spaces around it allowed, as a hand edit leaves them) reads as that
//   number, held to the range likewise; a real number with nothing after the point reads as its
//   whole number;
// - anything else reads as the caller's default.
// Each of these is told once per key in the dev log, and a write over a value that could not be
// read first says in the dev log what it replaces, so a hand edit is never lost without a word.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng::io {

struct StoredValue {
    // Other: anything a settings store never writes (a real number with a fraction, a blob, a
    // null), found in a file edited by hand or by another program; `text` then says what it is.
    enum class Kind { Integer, Text, Other };
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    std::string text;
    bool reported = false;  // the dev log has already been told about this odd value

    static StoredValue Int(int64_t v) { return StoredValue{.kind = Kind::Integer, .integer = v}; }
    static StoredValue Text(std::string_view v) {
        return StoredValue{.kind = Kind::Text, .text = std::string(v)};
    }
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

using StoredValues = std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>>;

// `where` names the store in dev-log lines (its file, or "memory settings").
int32_t IntOrDefault(std::string_view where, std::string_view key, StoredValue& value, int32_t def);
std::string StringOrDefault(std::string_view where, std::string_view key, StoredValue& value,
                            std::string_view def);
// Puts `value` under `key` in `values`. When the old value could be read as neither kind the game
// uses (an integer or numeric text for an integer write, text for a text write), the dev log first
// gets the key and the old value.
void Replace(std::string_view where, StoredValues& values, std::string_view key, StoredValue value);

}  // namespace eng::io
