#pragma once
// Shipped files held in memory, for the fuzz harnesses: each one hands a loader the bytes it was
// given as a file of the data folder, and the loader reads them through the shipped-file reader
// as it reads the real file.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace dl::fuzz {

// Returns every process-wide instance and registry to its start (so nothing of the last input is
// cached), keeps the dev log quiet, and has the shipped-file reader read `files` alone, each under
// its relative path with its extension ("Levels/level_1.json").
void UseFiles(std::map<std::string, std::string> files);

// The input as text.
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace dl::fuzz
