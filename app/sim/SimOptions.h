#pragma once
// Command-line options of the headless runner.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/services/SimulatedAdsSettings.h"

struct SimOptions {
    uint32_t seed = 1;
    // Frames to run when no --levels is given; with --levels, an upper bound (0: none).
    int frames = 600;
    bool framesGiven = false;
    int levels = 0;    // levels to play to their ends (0: run --frames frames)
    int toLevel = 0;   // --to-level N: play until normal level N is won (0: no such end)
    int maxTries = 0;  // --max-tries N: stop when one level has been lost N times in a row (0: never)
    float frameSeconds = 1.0f / 60.0f;
    float maxLevelSeconds = 900;    // a level still running after this long is given up
    std::string report;             // --report FILE.csv
    std::string save;               // --save FILE (else DICELANE_SAVE, else a fresh temporary save)
    std::string memory;             // --memory FILE.csv: the memory samples
    int memoryEvery = 100;          // levels between two memory samples
    std::string acknowledge;        // --acknowledge FILE: a line per write that reached the save
    bool upgrades = true;           // the bot buys upgrades (--no-upgrades: it never does)
    SimulatedAdsSettings ads;       // --ads SETTINGS: the simulated ad network
    bool traceAllocations = false;  // --trace-allocations: call stacks of steady-play allocations
    bool quiet = false;
    bool help = false;
};

// The usage text --help prints.
const char* SimUsage();

// Parses the command line. On a bad value returns nothing and puts the reason in `error`.
std::optional<SimOptions> ParseSimOptions(int argc, const char* const* argv, std::string& error);

// Why the report file must not be written: it is the saved game or one of its companions (-wal,
// -shm, -journal, .lock), compared as files, not as spellings. Empty when it is another file.
std::string ReportClash(const std::filesystem::path& report, const std::filesystem::path& save);
