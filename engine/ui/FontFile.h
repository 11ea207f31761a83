#pragma once
// A baked font as one file, so that a launch reads the glyph atlas instead of baking the TrueType
// file again (dicelane-make-font-atlas writes the game's at build time). A short text header, one
// line per glyph in codepoint order, then the atlas's coverage bytes (top row first, as
// Font::AtlasPixels keeps them):
//
//     dicelane-font 1
//     size 64 ascent 59.4 descent -15.1 gap 0 atlas 1024 512 glyphs 212 checksum 9c0f3a51d2e4b7a8
//     32 0 0 0 0 0 0 0 0 19.4            codepoint x0 y0 x1 y1 u0 v0 u1 v1 advance
//     ...
//
// Numbers are written so that they read back to the same float. The checksum (eng::BuiltFile::Checksum
// over everything after the second line) catches a file damaged after it was written.

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Font;

class FontFile {
public:
    static std::string Write(const Font& font);
    // The font in `bytes`, or nullptr with the first problem in `error` (which field, which glyph).
    static std::shared_ptr<const Font> Read(std::string_view bytes, std::string& error);
    // The baked font at `path` among the shipped files. A missing or damaged file is a dev-log error
    // naming it and what is wrong, and the TrueType file `ttfPath` is baked instead (Font::Load).
    static std::shared_ptr<const Font> Load(const std::string& path, const std::string& ttfPath);
};

}  // namespace eng
