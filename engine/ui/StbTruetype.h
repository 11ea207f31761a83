#pragma once
// Private: stb_truetype for the font baker only (never included by a public header). The
// functions are compiled once, in StbTruetype.cpp, with internal linkage, and reached through
// the small wrappers below.

#include <cstdint>
#include <vector>

namespace eng::stb {

struct PackedGlyph {
    uint32_t codepoint;
    float x0, y0, x1, y1;  // stb's offsets: y down from the baseline
    float s0, t0, s1, t1;
    float advance;
    bool present;
};

struct BakeResult {
    bool ok = false;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels at the baked size
    // A glyph wider than the atlas at the baked size (its number, its width in pixels): no atlas of
    // that width can hold it, so nothing was baked. -1 when every glyph fits across.
    int tooWideGlyph = -1;
    int tooWidePixels = 0;
    std::vector<PackedGlyph> glyphs;
};

// Packs `codepoints` at `pixelHeight` into `atlas` (width × height, zeroed by the caller).
BakeResult Bake(const std::vector<uint8_t>& ttf, float pixelHeight, const std::vector<uint32_t>& codepoints,
                std::vector<uint8_t>& atlas, int width, int height);

}  // namespace eng::stb

#ifdef STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace eng::stb {

// stb_truetype trusts its input; check that the file is a TrueType/OpenType font whose table
// directory lies inside it before handing it over.
inline bool LooksLikeFont(const std::vector<uint8_t>& f) {
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(f[at] << 8 | f[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (f.size() < 12) return false;
    const uint32_t tag = u32(0);
    if (tag != 0x00010000u && tag != 0x74727565u /*true*/ && tag != 0x4F54544Fu /*OTTO*/) return false;
    const size_t tables = u16(4);
    if (tables == 0 || 12 + tables * 16 > f.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + i * 16;
        const uint64_t offset = u32(entry + 8), length = u32(entry + 12);
        if (offset + length > f.size()) return false;
    }
    return true;
}

BakeResult Bake(const std::vector<uint8_t>& ttf, float pixelHeight, const std::vector<uint32_t>& codepoints,
                std::vector<uint8_t>& atlas, int width, int height) {
    constexpr int kPadding = 2;  // pixels between glyphs in the atlas
    BakeResult result;
    stbtt_fontinfo info;
    if (!LooksLikeFont(ttf) || !stbtt_InitFont(&info, ttf.data(), 0)) return result;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    result.ascent = static_cast<float>(ascent) * scale;
    result.descent = static_cast<float>(descent) * scale;
    result.lineGap = static_cast<float>(gap) * scale;

    std::vector<int> points;
    std::vector<uint32_t> wanted;
    for (uint32_t cp : codepoints)
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0 || cp == ' ') {
            points.push_back(static_cast<int>(cp));
            wanted.push_back(cp);
        }
    // stb_truetype's packer puts a glyph wider than the atlas at the start of a row anyway and draws
    // it across the rows below, past the atlas's end: such a font is not baked.
    for (int cp : points) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const int glyph = stbtt_FindGlyphIndex(&info, cp);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        if (x1 - x0 + kPadding > width) {
            result.tooWideGlyph = glyph;
            result.tooWidePixels = x1 - x0;
            return result;
        }
    }
    std::vector<stbtt_packedchar> packed(points.size());
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.array_of_unicode_codepoints = points.data();
    range.num_chars = static_cast<int>(points.size());
    range.chardata_for_range = packed.data();

    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas.data(), width, height, 0, kPadding, nullptr)) return result;
    const int ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&pc);
    if (!ok) return result;

    const float iw = 1.0f / static_cast<float>(width), ih = 1.0f / static_cast<float>(height);
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        result.glyphs.push_back(PackedGlyph{.codepoint = wanted[i],
                                            .x0 = c.xoff,
                                            .y0 = c.yoff,
                                            .x1 = c.xoff2,
                                            .y1 = c.yoff2,
                                            .s0 = c.x0 * iw,
                                            .t0 = c.y0 * ih,
                                            .s1 = c.x1 * iw,
                                            .t1 = c.y1 * ih,
                                            .advance = c.xadvance,
                                            .present = true});
    }
    result.ok = true;
    return result;
}

}  // namespace eng::stb
#endif
