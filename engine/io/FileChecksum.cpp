/*
 * Folds whole 8-byte words, in the machine's own byte order, into a running hash and then the
 * leftover bytes one at a time.
 */
#include "engine/io/FileChecksum.h"

#include <cstring>

namespace eng {

uint64_t FileChecksum(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    return h;
}

}  // namespace eng
