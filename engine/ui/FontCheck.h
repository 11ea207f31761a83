#pragma once
// The check a font file passes before stb_truetype, which trusts every offset in it, bakes it. The
// file must be a TrueType font with glyph outlines (not a collection, not CFF outlines) whose
// tables, glyph offsets, character map and glyph outlines lie inside the file, and whose every
// glyph the baker can reach is one the font has: what stb_truetype reads of it stays in bounds.
// A font that fails is named with its first problem, by table and field, and is not baked.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FontCheck {
public:
    // Deeper composite glyphs (a glyph made of glyphs made of glyphs…) are refused: stb_truetype
    // follows them by recursion.
    static constexpr int kMaxCompositeDepth = 8;
    // The most outline points a glyph may come to with its parts, as stb_truetype allocates them.
    static constexpr uint32_t kMaxGlyphPoints = 1u << 16;

    // Empty when the font can be baked for `codepoints`; otherwise its first problem
    // ("glyf: glyph 3 lies past the end of the table").
    static std::string Problem(const std::vector<uint8_t>& ttf, const std::vector<uint32_t>& codepoints);
};

}  // namespace eng
