#pragma once
// Reads a number given as text, strictly: the whole text must be one number of type T (decimal for
// integers), within T's range, with nothing before or after it ("3x", " 3", "" and "3.5" for an int
// are refused). For command lines and hand-written values, where a half-read number would be taken
// for something the user never meant.

#include <charconv>
#include <string_view>
#include <system_error>

namespace eng {

// True, with the number in `out`, when `text` is exactly one number of type T; false (and `out`
// unspecified) otherwise.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace eng
