#pragma once
// Command-line options of the headless runner.

#include <cstdint>
#include <optional>
#include <string>

struct SimOptions {
    uint32_t seed = 1;
    int frames = 600;
    float frameSeconds = 1.0f / 60.0f;
    bool quiet = false;
};

// Parses --seed N, --frames N, --dt SECONDS, --quiet (and ignores --save FILE, which the store
// reads itself). On a bad value returns nothing and puts the reason in `error`.
std::optional<SimOptions> ParseSimOptions(int argc, const char* const* argv, std::string& error);
