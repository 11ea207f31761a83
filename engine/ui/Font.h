#pragma once
// A font baked into a glyph atlas: one 8-bit coverage bitmap holding every glyph the game can
// show (printable ASCII and Latin-1, plus a few symbols), and the metrics to lay text out with it.
// The renderer uploads AtlasPixels() once as a single-channel texture and draws each glyph as a
// quad (see Text::BuildQuads).
//
// Metrics are in pixels at the baked size (BakedSize()); text at size S scales them by
// S / BakedSize(). y is up: a glyph's box runs from y0 (below the baseline when negative) to y1.
// Atlas rows are stored top row first; texture coordinates (u, v) have (0, 0) at the top-left
// of the bitmap. Text is UTF-8; a character the atlas lacks is drawn as '?'.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Glyph {
    uint32_t codepoint = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates of that box (v0 is the top)
    float advance = 0;                     // pen movement to the next glyph
};

// Fonts are made only by Load(), Bake() and FontFile::Read(), and shared; whoever keeps something
// made from one (the renderer's atlas texture) keys it by Id() and watches the font through
// weak_from_this().
class Font : public std::enable_shared_from_this<Font> {
public:
    // The game's font among the shipped files: the build copies it from the system's fonts into its
    // data folder, and the phone's assets carry it.
    static constexpr const char* kDefaultResource = "Fonts/DejaVuSans-Bold.ttf";
    // The same font baked at kDefaultBakedSize by the build (dicelane-make-font-atlas) into a
    // FontFile beside it: what Default() reads, so that no launch bakes it again.
    static constexpr const char* kDefaultBaked = "Fonts/DejaVuSans-Bold.font";
    static constexpr float kDefaultBakedSize = 64.0f;

    // Bakes the TrueType file at `path` among the shipped files (read by TextResources). A missing
    // or unreadable file, or one stb_truetype cannot read, is a dev-log error naming it, and nullptr.
    static std::shared_ptr<const Font> Load(const std::string& path, float bakedSize = kDefaultBakedSize);
    // Bakes the TrueType bytes `ttf`; `name` is the file they came from, for the dev-log error
    // (as Load's) when they cannot be baked.
    static std::shared_ptr<const Font> Bake(const std::vector<uint8_t>& ttf, const std::string& name,
                                            float bakedSize = kDefaultBakedSize);
    // The game's font (DejaVu Sans Bold), read once per process from kDefaultBaked. A missing or
    // damaged baked file is a dev-log error naming it and what is wrong, and the font is baked from
    // kDefaultResource instead: slower, the same glyphs. nullptr if neither can be had.
    static std::shared_ptr<const Font> Default();

    // Unique for the life of the process: a font made where a freed one lived has another id.
    uint64_t Id() const { return id_; }
    float BakedSize() const { return bakedSize_; }
    // Distance from the baseline up to the top of the tallest glyphs, and down (negative) to the
    // bottom of the lowest; line gap between lines. All at the baked size.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The glyph of `codepoint`, or nullptr when the atlas lacks it.
    const Glyph* Find(uint32_t codepoint) const;
    // The glyph of `codepoint`, or the '?' glyph when the atlas lacks it.
    const Glyph& GlyphFor(uint32_t codepoint) const;
    // Width of the widest line of `utf8` set at `size` (line breaks: '\n').
    float MeasureWidth(std::string_view utf8, float size) const;
    // Number of lines (1 for empty text).
    static int LineCount(std::string_view utf8);

    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    const std::vector<Glyph>& Glyphs() const { return glyphs_; }

    // Decodes one UTF-8 character at `i` (which must be inside `utf8`), advancing it. Malformed
    // bytes come out as U+FFFD -- overlong forms, surrogates and values beyond U+10FFFF included --
    // one for each longest run of bytes that could have begun a character; the byte that broke a
    // sequence is read again as the start of the next, so nothing valid after it is lost.
    static uint32_t NextCodepoint(std::string_view utf8, size_t& i);
    // Appends `codepoint` as UTF-8 (a surrogate or a value beyond U+10FFFF as U+FFFD).
    static void AppendCodepoint(std::string& out, uint32_t codepoint);

private:
    friend class FontFile;
    Font();
    uint64_t id_;
    float bakedSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<uint8_t> atlas_;
    std::vector<Glyph> glyphs_;       // sorted by codepoint
    const Glyph* fallback_ = nullptr;  // '?'
};

}  // namespace eng
