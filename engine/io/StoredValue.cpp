#include "engine/io/StoredValue.h"

#include <limits>

#include "engine/core/DevLog.h"

namespace eng::io {
namespace {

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

void ReportOnce(std::string_view where, std::string_view key, StoredValue& value, std::string_view problem,
                std::string_view def) {
    if (value.reported) return;
    value.reported = true;
    std::string line(where);
    line += ": ";
    line += key;
    line += ' ';
    line += problem;
    line += "; using the default ";
    line += def;
    DevLog::Error("settings", line);
}

}  // namespace

int32_t IntOrDefault(std::string_view where, std::string_view key, StoredValue& value, int32_t def) {
    if (value.kind == StoredValue::Kind::Integer) {
        if (value.integer >= std::numeric_limits<int32_t>::min() &&
            value.integer <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(value.integer);
        ReportOnce(where, key, value,
                   "holds " + std::to_string(value.integer) + ", out of range for a 32-bit integer",
                   std::to_string(def));
        return def;
    }
    ReportOnce(where, key, value, std::string("holds ") + KindName(value) + ", not an integer",
               std::to_string(def));
    return def;
}

std::string StringOrDefault(std::string_view where, std::string_view key, StoredValue& value,
                            std::string_view def) {
    if (value.kind == StoredValue::Kind::Text) return value.text;
    ReportOnce(where, key, value, std::string("holds ") + KindName(value) + ", not text",
               std::string(1, '"').append(def).append(1, '"'));
    return std::string(def);
}

}  // namespace eng::io
