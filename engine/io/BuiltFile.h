#pragma once
// What the files the build makes for the game to read (the sprite sheet, the baked font, the sound
// bank) share: each is a short text header of lines and then its bytes, with a checksum that tells
// a file damaged after it was written from a good one, and each is written by its tool whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::BuiltFile {

// 64-bit FNV-1a taken eight bytes at a step, since the files are most of a megabyte and read at
// every start. Not for security.
uint64_t Checksum(std::string_view bytes);
// The line of `bytes` at `at` (without its newline), moving `at` past it; nothing when no newline
// ends one.
std::optional<std::string_view> NextLine(std::string_view bytes, size_t& at);
// Puts `bytes` in `file` whole or not at all (its folder made if need be) and leaves the file newer
// than the tool that made it, even when it already held them, so the build does not make it again.
// False with the reason in `why` when it cannot be written.
bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& why);

}  // namespace eng::BuiltFile
