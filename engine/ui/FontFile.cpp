/*
 * Turns a baked Font into bytes and back, so that a launch can skip the baking. Write puts out a
 * marker line, a line of metrics and counts, a line per glyph and then the raw atlas bytes; Read
 * takes them in the same order, so the two must change together. Read returns nullptr with a
 * message at the first mismatch. Load wraps Read and bakes the TrueType file when the baked one
 * cannot be used.
 */
#include "engine/ui/FontFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/io/BuiltFile.h"
#include "engine/io/TextResources.h"
#include "engine/ui/Font.h"

namespace eng {
namespace {

constexpr std::string_view kMagic = "dicelane-font 1";
// Beyond anything a font for a phone's UI needs: a larger number in the header is damage.
constexpr int kMaxAtlasSide = 4096;
constexpr size_t kMaxGlyphs = 4096;
constexpr size_t kGlyphFields = 10;

void Append(std::string& out, float v) {
    char buf[32];
    // The shortest form that reads back as the same float.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The words of `line` between single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    // The <= makes an empty line, or a trailing or doubled space, yield an empty word, which then
    // fails the caller's word count or Parse. For the last word, find's npos is cut to the line's
    // size.
    while (at <= line.size()) {
        const size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// One number that is the whole of `word` (a float also finite).
template <typename T>
bool Parse(std::string_view word, T& out, int base = 10) {
    const char* end = word.data() + word.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(word.data(), end, out);
    else
        r = std::from_chars(word.data(), end, out, base);
    // from_chars stops at the first character it cannot use, so the r.ptr test is what refuses
    // "12x". It also accepts "inf" and "nan" for floats, which isfinite turns away.
    if (word.empty() || r.ec != std::errc() || r.ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

}  // namespace

std::string FontFile::Write(const Font& font) {
    // The body is built first, because the header that precedes it carries the body's checksum.
    std::string body;
    for (const Glyph& g : font.glyphs_) {
        body += std::to_string(g.codepoint);
        for (float v : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}) {
            body += ' ';
            Append(body, v);
        }
        body += '\n';
    }
    body.append(reinterpret_cast<const char*>(font.atlas_.data()), font.atlas_.size());
    std::string out = std::string(kMagic) + "\nsize ";
    Append(out, font.bakedSize_);
    out += " ascent ";
    Append(out, font.ascent_);
    out += " descent ";
    Append(out, font.descent_);
    out += " gap ";
    Append(out, font.lineGap_);
    char rest[96];
    std::snprintf(rest, sizeof rest, " atlas %d %d glyphs %zu checksum %016llx\n", font.atlasWidth_,
                  font.atlasHeight_, font.glyphs_.size(),
                  static_cast<unsigned long long>(BuiltFile::Checksum(body)));
    return out + rest + body;
}

std::shared_ptr<const Font> FontFile::Read(std::string_view bytes, std::string& error) {
    size_t at = 0;
    if (BuiltFile::NextLine(bytes, at) != kMagic) {
        error = "does not start with \"" + std::string(kMagic) + "\"";
        return nullptr;
    }
    // Uses new because make_shared cannot reach Font's private constructor, while FontFile is a
    // friend.
    std::shared_ptr<Font> font(new Font());
    size_t count = 0;
    uint64_t sum = 0;
    {
        const std::optional<std::string_view> line = BuiltFile::NextLine(bytes, at);
        const std::vector<std::string_view> w = line ? Words(*line) : std::vector<std::string_view>{};
        // The word count is tested first, so that the indexes up to w[14] exist by the time they
        // are read.
        if (w.size() != 15 || w[0] != "size" || w[2] != "ascent" || w[4] != "descent" || w[6] != "gap" ||
            w[8] != "atlas" || w[11] != "glyphs" || w[13] != "checksum" || !Parse(w[1], font->bakedSize_) ||
            !Parse(w[3], font->ascent_) || !Parse(w[5], font->descent_) || !Parse(w[7], font->lineGap_) ||
            !Parse(w[9], font->atlasWidth_) || !Parse(w[10], font->atlasHeight_) || !Parse(w[12], count) ||
            !Parse(w[14], sum, 16)) {
            error = "line 2 is not \"size S ascent A descent D gap G atlas W H glyphs N checksum X\"";
            return nullptr;
        }
    }
    if (!(font->bakedSize_ > 0)) {
        error = "size: " + std::to_string(font->bakedSize_) + " is not a size";
        return nullptr;
    }
    // Must come before the sizes are multiplied: the largest atlas allowed is 4096 * 4096 =
    // 16777216 bytes, which bounds the allocation below.
    if (font->atlasWidth_ <= 0 || font->atlasHeight_ <= 0 || font->atlasWidth_ > kMaxAtlasSide ||
        font->atlasHeight_ > kMaxAtlasSide) {
        error = "atlas: " + std::to_string(font->atlasWidth_) + " x " + std::to_string(font->atlasHeight_) +
                " is out of range";
        return nullptr;
    }
    // Zero is refused because the fallback at the end needs at least one glyph to point to.
    if (count == 0 || count > kMaxGlyphs) {
        error = "glyphs: " + std::to_string(count) + " is out of range";
        return nullptr;
    }
    const size_t checked = at;
    font->glyphs_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto where = [i] { return "glyph " + std::to_string(i + 1); };
        const std::optional<std::string_view> line = BuiltFile::NextLine(bytes, at);
        const std::vector<std::string_view> w = line ? Words(*line) : std::vector<std::string_view>{};
        Glyph g;
        float* values[] = {&g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance};
        // A codepoint plus nine floats. ok short-circuits, so w[k + 1] is not touched when the
        // line has too few words.
        bool ok = w.size() == kGlyphFields && Parse(w[0], g.codepoint);
        for (size_t k = 0; ok && k < std::size(values); ++k) ok = Parse(w[k + 1], *values[k]);
        if (!ok) {
            error = where() + ": not \"codepoint x0 y0 x1 y1 u0 v0 u1 v1 advance\"";
            return nullptr;
        }
        // In codepoint order, as Find looks them up (a character the charset names twice is baked twice).
        if (g.codepoint > 0x10FFFF ||
            (!font->glyphs_.empty() && g.codepoint < font->glyphs_.back().codepoint)) {
            error =
                where() + ": codepoint " + std::to_string(g.codepoint) + " is out of order or out of range";
            return nullptr;
        }
        const auto unit = [](float v) { return v >= 0 && v <= 1; };
        if (!unit(g.u0) || !unit(g.v0) || !unit(g.u1) || !unit(g.v1) || g.u0 > g.u1 || g.v0 > g.v1) {
            error = where() + " (" + std::to_string(g.codepoint) + "): its atlas box lies outside the atlas";
            return nullptr;
        }
        font->glyphs_.push_back(g);
    }
    const size_t pixels = static_cast<size_t>(font->atlasWidth_) * static_cast<size_t>(font->atlasHeight_);
    // The rest of the file must be exactly the atlas: 1024 x 512 needs 524288 bytes, neither fewer
    // nor more.
    if (bytes.size() - at != pixels) {
        error = "atlas: " + std::to_string(bytes.size() - at) + " bytes where the header says " +
                std::to_string(pixels);
        return nullptr;
    }
    // Tested after the fields, so that a malformed one is reported by glyph and not just as a
    // mismatch.
    if (BuiltFile::Checksum(bytes.substr(checked)) != sum) {
        error = "the checksum does not match (the file is damaged)";
        return nullptr;
    }
    font->atlas_.resize(pixels);
    std::memcpy(font->atlas_.data(), bytes.data() + at, pixels);
    // Taken after the last push_back, since fallback_ points into glyphs_ and a reallocation would
    // leave it dangling.
    font->fallback_ = font->Find('?');
    if (!font->fallback_) font->fallback_ = &font->glyphs_.front();
    return font;
}

std::shared_ptr<const Font> FontFile::Load(const std::string& path, const std::string& ttfPath) {
    std::string problem;
    if (const std::optional<TextResource> file = TextResources::Read(path)) {
        // Read copies the glyphs and pixels, so the font does not depend on `file`, which is local
        // to this block.
        if (std::shared_ptr<const Font> font = Read(file->text, problem)) return font;
        problem = file->name + ": " + problem;
    } else {
        problem = path + ": cannot be opened";
    }
    DevLog::Error("ui", problem + "; baking " + ttfPath + " instead");
    // No size is passed, so the font is baked at kDefaultBakedSize, whatever size the file held.
    // The result may still be nullptr.
    return Font::Load(ttfPath);
}

}  // namespace eng
