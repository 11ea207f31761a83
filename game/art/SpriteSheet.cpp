/*
 * Turns a list of named textures into one byte string and back. Writing gathers the pixels first,
 * because the checksum in the header covers them, and then puts the text header in front. Reading
 * takes the header lines, then tests the pixel block's length and checksum, and copies pixels only
 * after both agree. One offset into the input moves through these stages, and each failure returns
 * nothing with its reason in the error text.
 */
#include "game/art/SpriteSheet.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/io/BuiltFile.h"

namespace SpriteSheet {

namespace {

// Read compares the whole first line with this, so a file with another number there is refused.
constexpr std::string_view kMagic = "dicelane-sprites 1";
// Larger than any UI sprite; a bigger number in the header is damage, not a picture.
constexpr int kMaxSide = 2048;

}  // namespace

// Needs a texture in each entry, and names that are not empty and hold no white space, because
// Read splits a sprite's line at blanks.
std::string Write(const std::vector<SheetSprite>& sprites) {
    std::string pixels;
    // Same order as the header loop below. The file stores no offsets, so Read finds each picture
    // by adding up the sizes before it.
    for (const SheetSprite& s : sprites)
        pixels.append(reinterpret_cast<const char*>(s.texture->Data()), static_cast<size_t>(s.texture->Width()) * s.texture->Height() * 4);
    char counts[80];
    std::snprintf(counts, sizeof counts, "sprites %zu checksum %016" PRIx64, sprites.size(),
                  eng::BuiltFile::Checksum(pixels));
    std::string out = std::string(kMagic) + "\n" + counts + "\n";
    for (const SheetSprite& s : sprites)
        out += s.name + " " + s.texture->Name() + " " + std::to_string(s.texture->Width()) + " " +
               std::to_string(s.texture->Height()) + (s.texture->Mipmaps() ? " mipmaps\n" : " plain\n");
    return out + pixels;
}

std::optional<std::vector<SheetSprite>> Read(std::string_view bytes, std::string& error) {
    size_t at = 0;
    if (eng::BuiltFile::NextLine(bytes, at) != kMagic) {
        error = "does not start with \"" + std::string(kMagic) + "\"";
        return std::nullopt;
    }
    size_t count = 0;
    uint64_t sum = 0;
    {
        const std::optional<std::string_view> line = eng::BuiltFile::NextLine(bytes, at);
        char word1[16] = {}, word2[16] = {};
        int used = 0;
        // %n is not counted in the result, so four is a full match. Comparing its value with the
        // line length refuses trailing text, and the width 15 leaves room for the terminator in
        // the 16-byte words.
        if (!line || std::sscanf(std::string(*line).c_str(), "%15s %zu %15s %" SCNx64 "%n", word1, &count, word2, &sum, &used) != 4 ||
            std::strcmp(word1, "sprites") != 0 || std::strcmp(word2, "checksum") != 0 || used != static_cast<int>(line->size())) {
            error = "line 2 is not \"sprites N checksum X\"";
            return std::nullopt;
        }
    }
    std::vector<SheetSprite> sprites;
    size_t pixelBytes = 0;
    for (size_t i = 0; i < count; ++i) {
        // A missing line is read as an empty one and fails the same field test as a malformed one.
        const std::optional<std::string_view> line = eng::BuiltFile::NextLine(bytes, at);
        std::istringstream in(line ? std::string(*line) : std::string());
        std::string name, textureName, mips, extra;
        int w = 0, h = 0;
        if (!(in >> name >> textureName >> w >> h >> mips) || (in >> extra) || (mips != "mipmaps" && mips != "plain")) {
            error = "sprite " + std::to_string(i + 1) + ": not \"Name Texture W H mipmaps|plain\"";
            return std::nullopt;
        }
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            error = "sprite " + std::to_string(i + 1) + " (" + name + "): size " + std::to_string(w) + " x " +
                    std::to_string(h) + " is out of range";
            return std::nullopt;
        }
        for (const SheetSprite& s : sprites)
            if (s.name == name) {
                error = "sprite " + std::to_string(i + 1) + " (" + name + "): named twice";
                return std::nullopt;
            }
        auto tex = std::make_shared<eng::Texture>(textureName, w, h);
        tex->SetMipmaps(mips == "mipmaps");
        // The cast makes the product a size_t. A 96 x 96 sprite adds 36864 bytes.
        pixelBytes += static_cast<size_t>(w) * h * 4;
        sprites.push_back({std::move(name), std::move(tex)});
    }
    // Both missing and surplus bytes are refused here, which keeps the copies below inside the
    // input.
    if (bytes.size() - at != pixelBytes) {
        error = "pixels: " + std::to_string(bytes.size() - at) + " bytes where the header says " + std::to_string(pixelBytes);
        return std::nullopt;
    }
    if (eng::BuiltFile::Checksum(bytes.substr(at)) != sum) {
        error = "pixels: the checksum does not match (the file is damaged)";
        return std::nullopt;
    }
    for (SheetSprite& s : sprites) {
        const size_t n = static_cast<size_t>(s.texture->Width()) * s.texture->Height() * 4;
        std::memcpy(s.texture->Data(), bytes.data() + at, n);
        s.texture->Touch();
        at += n;
    }
    return sprites;
}

}  // namespace SpriteSheet
