#include "engine/ui/Font.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>

#include "engine/core/DevLog.h"
#include "engine/core/ProcessReset.h"
#include "engine/io/TextResources.h"
#include "engine/ui/FontCheck.h"
#include "engine/ui/FontFile.h"
#include "engine/ui/StbTruetype.h"

namespace eng {
namespace {

constexpr std::string_view kTag = "ui";
std::atomic<uint64_t> g_nextFontId{1};
constexpr int kAtlasWidth = 1024;

std::vector<uint32_t> Charset() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
    // A few symbols texts may want: ×, –, —, ‘, ’, “, ”, •, …, €, ™, ←, ↑, →, ↓, ★, ✓.
    for (uint32_t c : {0x00D7u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                       0x2122u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2713u, 0xFFFDu})
        cps.push_back(c);
    return cps;
}

}  // namespace

Font::Font() : id_(g_nextFontId++) {}

uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte gives the length and the range of the second byte, which is what shuts out
    // overlong forms, UTF-16 surrogates and anything beyond U+10FFFF.
    int extra;
    uint32_t cp;
    uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++i;  // a continuation byte, or one that never starts a character
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const size_t at = i + static_cast<size_t>(k);
        const uint8_t b = at < s.size() ? byte(at) : 0;
        if (at >= s.size() || b < lo || b > hi) {
            // Cut short or broken: what was read so far is one bad character, and whatever
            // stopped it is read afresh.
            i = at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Font::AppendCodepoint(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::shared_ptr<const Font> Font::Load(const std::string& path, float bakedSize) {
    // Through the resource reader, like every shipped file: on a phone the font is a packed asset.
    const std::optional<TextResource> file = TextResources::Read(path);
    if (!file) {
        DevLog::Error(kTag, path + ": font file cannot be opened");
        return nullptr;
    }
    return Bake(std::vector<uint8_t>(file->text.begin(), file->text.end()), file->name, bakedSize);
}

std::shared_ptr<const Font> Font::Bake(const std::vector<uint8_t>& ttf, const std::string& name,
                                       float bakedSize) {
    const std::vector<uint32_t> charset = Charset();
    // stb_truetype reads wherever the file's offsets point: a damaged font is refused before.
    if (const std::string problem = FontCheck::Problem(ttf, charset); !problem.empty()) {
        DevLog::Error(kTag, name + ": " + problem + "; not baked");
        return nullptr;
    }

    std::shared_ptr<Font> font(new Font());
    font->bakedSize_ = bakedSize;
    // Grow the atlas until everything fits (512 rows hold the charset at 64 px).
    for (int height = 256; height <= 4096; height *= 2) {
        std::vector<uint8_t> atlas(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);
        stb::BakeResult r = stb::Bake(ttf, bakedSize, charset, atlas, kAtlasWidth, height);
        if (r.tooWideGlyph >= 0) {
            DevLog::Error(kTag, name + ": glyf: glyph " + std::to_string(r.tooWideGlyph) + " is " +
                                    std::to_string(r.tooWidePixels) + " px wide at " +
                                    std::to_string(static_cast<int>(bakedSize)) + " px, wider than the " +
                                    std::to_string(kAtlasWidth) + " px atlas; not baked");
            return nullptr;
        }
        if (!r.ok) {
            if (r.ascent == 0 && r.descent == 0) break;  // not a font stb_truetype can read
            continue;                                     // did not fit: try a taller atlas
        }
        font->ascent_ = r.ascent;
        font->descent_ = r.descent;
        font->lineGap_ = r.lineGap;
        font->atlasWidth_ = kAtlasWidth;
        font->atlasHeight_ = height;
        font->atlas_ = std::move(atlas);
        for (const stb::PackedGlyph& g : r.glyphs)
            font->glyphs_.push_back(Glyph{.codepoint = g.codepoint,
                                          .x0 = g.x0,
                                          .y0 = -g.y1,
                                          .x1 = g.x1,
                                          .y1 = -g.y0,
                                          .u0 = g.s0,
                                          .v0 = g.t0,
                                          .u1 = g.s1,
                                          .v1 = g.t1,
                                          .advance = g.advance});
        std::sort(font->glyphs_.begin(), font->glyphs_.end(),
                  [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
        font->fallback_ = font->Find('?');
        if (!font->fallback_) font->fallback_ = &font->glyphs_.front();
        return font;
    }
    DevLog::Error(kTag, name + ": not a TrueType font that can be baked");
    return nullptr;
}

std::shared_ptr<const Font> Font::Default() {
    static std::shared_ptr<const Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        ProcessReset::Register(&font, [] {
            // The font is immutable and costly to make; keep it, but let a failed load retry.
            if (!font) tried = false;
        });
        // Baked by the build: reading it costs a fraction of baking it (some 35 M instructions).
        font = FontFile::Load(kDefaultBaked, kDefaultResource);
    }
    return font;
}

const Glyph* Font::Find(uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
    return it != glyphs_.end() && it->codepoint == codepoint ? &*it : nullptr;
}

const Glyph& Font::GlyphFor(uint32_t codepoint) const {
    const Glyph* g = Find(codepoint);
    return g ? *g : *fallback_;
}

int Font::LineCount(std::string_view utf8) {
    return 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    const float scale = size / bakedSize_;
    float widest = 0, line = 0;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodepoint(utf8, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += GlyphFor(cp).advance * scale;
    }
    return std::max(widest, line);
}

}  // namespace eng
