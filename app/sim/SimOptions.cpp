#include "app/sim/SimOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

template <class T> bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::optional<SimOptions> ParseSimOptions(int argc, const char* const* argv, std::string& error) {
    SimOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--seed") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.seed)) {
                if (error.empty()) error = "--seed takes a whole number";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.frames) || o.frames < 0) {
                if (error.empty()) error = "--frames takes a whole number of at least 0";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            auto v = value(arg);
            if (!v || !ParseNumber(*v, o.frameSeconds) || !(o.frameSeconds > 0 && o.frameSeconds <= 1)) {
                if (error.empty()) error = "--dt takes seconds between 0 and 1";
                return std::nullopt;
            }
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else if (arg == "--save") {
            ++i;  // the settings store reads it
        } else if (arg.starts_with("--save=")) {
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}
