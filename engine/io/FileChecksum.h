#pragma once
// The checksum the files the build makes carry (the sprite sheet, the baked font), so that a file
// damaged after it was written is told apart from a good one: 64-bit FNV-1a taken eight bytes at a
// step, since the files are most of a megabyte and read at every start. Not for security.

#include <cstdint>
#include <string_view>

namespace eng {

uint64_t FileChecksum(std::string_view bytes);

}  // namespace eng
