#pragma once
// Internal to engine/io: one value as a settings store holds it in memory, and the rules that turn
// it into what a caller asked for. Shared by the memory and SQLite stores so both treat a value of
// the wrong kind the same way: the caller's default, and one dev-log line per key.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng::io {

struct StoredValue {
    // Other: anything a settings store never writes (a real number, a blob, a null), found in a
    // file edited by hand or by another program; `text` then says what it is.
    enum class Kind { Integer, Text, Other };
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    std::string text;
    bool reported = false;  // the dev log has already been told about this bad value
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

}  // namespace eng::io
