// Saved values as a hand edit or another program may leave them in the save, read back by the
// rules both settings stores share: each input line is one value, its first character its kind
// ('i' an integer written in decimal, 't' text, anything else a value of another kind), read as an
// integer and as text, then written over as each.
#include <charconv>
#include <string_view>

#include "engine/io/StoredValue.h"
#include "tests/fuzz/MemorySource.h"

namespace {

eng::io::StoredValue ValueOf(std::string_view line) {
    const char kind = line.empty() ? 'i' : line.front();
    const std::string_view rest = line.empty() ? line : line.substr(1);
    if (kind == 't') return eng::io::StoredValue::Text(rest);
    if (kind == 'i') {
        int64_t n = 0;
        std::from_chars(rest.data(), rest.data() + rest.size(), n);
        return eng::io::StoredValue::Int(n);
    }
    return eng::io::StoredValue{.kind = eng::io::StoredValue::Kind::Other, .text = std::string(rest)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dl::fuzz::UseFiles({});
    const std::string text = dl::fuzz::Text(data, size);
    eng::io::StoredValues values;
    size_t start = 0, n = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string key = "key" + std::to_string(n++ % 4);  // keys repeat, so writes meet old values
        eng::io::StoredValue value = ValueOf(std::string_view(text).substr(start, end - start));
        eng::io::IntOrDefault("fuzz", key, value, 7);
        eng::io::StringOrDefault("fuzz", key, value, "seven");
        eng::io::Replace("fuzz", values, key, value);
        eng::io::Replace("fuzz", values, key, eng::io::StoredValue::Int(1));
        eng::io::Replace("fuzz", values, key, value);
        eng::io::Replace("fuzz", values, key, eng::io::StoredValue::Text("one"));
        start = end + 1;
    }
    return 0;
}
