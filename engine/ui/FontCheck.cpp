/*
 * Walks the bytes of a TrueType font along the paths stb_truetype takes and returns the first
 * problem found, or an empty string. A Checker locates the seven tables, reads the glyph count and
 * offset format from their headers, then checks the glyph offsets, the outlines and finally the
 * lookups of the wanted codepoints. The order matters, because later steps rely on counts and
 * offsets that earlier ones have verified. Reads go through Span, which answers 0 and sets a
 * lasting flag when a read falls outside its table, so code can read several values and test the
 * flag once.
 */
#include "engine/ui/FontCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>
#include <string_view>

namespace eng {
namespace {

// One table of the file: every read is held inside it, and one outside makes the reader bad.
struct Span {
    const std::vector<uint8_t>* file = nullptr;
    uint64_t offset = 0, length = 0;
    // Nothing clears it once set. It belongs to this Span alone: a failed read in a Span made by
    // Sub does not mark the parent, so both need testing.
    mutable bool bad = false;

    // Subtracts instead of testing at + n, which could wrap round for a huge `at`. With length 10,
    // at 8 and n 4 the test is 4 <= 2, so the read is refused.
    bool Has(uint64_t at, uint64_t n) const { return at <= length && n <= length - at; }
    uint32_t U8(uint64_t at) const {
        if (!Has(at, 1)) return bad = true, 0;
        return (*file)[offset + at];
    }
    uint32_t U16(uint64_t at) const { return Has(at, 2) ? U8(at) << 8 | U8(at + 1) : (bad = true, 0); }
    int32_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const { return Has(at, 4) ? U16(at) << 16 | U16(at + 2) : (bad = true, 0); }
    Span Sub(uint64_t at, uint64_t n) const {
        if (!Has(at, n)) bad = true;
        return Span{.file = file, .offset = offset + at, .length = Has(at, n) ? n : 0};
    }
};

std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(v));
    return text;
}

// The points' extent in font units, as a glyph's box says or as its parts come to.
struct Box {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class Checker {
public:
    explicit Checker(const std::vector<uint8_t>& ttf) : file_{.file = &ttf, .offset = 0, .length = ttf.size()} {}

    std::string Run(const std::vector<uint32_t>& codepoints) {
        const uint32_t tag = file_.U32(0);
        if (file_.bad) return "shorter than a font's header";
        if (tag == 0x4F54544Fu) return "CFF outlines (OTTO); only TrueType outlines can be baked";
        if (tag != 0x00010000u && tag != 0x74727565u) return "not a TrueType font (no TrueType tag at its start)";
        for (const char* name : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"})
            if (std::string problem = Find(name); !problem.empty()) return problem;
        if (std::string problem = Header(); !problem.empty()) return problem;
        if (std::string problem = Locations(); !problem.empty()) return problem;
        // Walks all glyphs, not just those the codepoints map to, so Characters need only test
        // that a glyph number is below glyphs_.
        for (uint32_t g = 0; g < glyphs_; ++g)
            if (std::string problem = Glyph(g, 0); !problem.empty()) return problem;
        return Characters(codepoints);
    }

private:
    // The first table of that name in the directory, as stb_truetype finds it, held inside the file.
    std::string Find(std::string_view name) {
        const uint32_t count = file_.U16(4);
        for (uint32_t i = 0; i < count; ++i) {
            // Entries of 16 bytes follow a 12-byte header, so entry 2 starts at 44. The Has test
            // must come before the name comparison, which reads the bytes directly and not through
            // U8.
            const uint64_t entry = 12 + uint64_t{i} * 16;
            if (!file_.Has(entry, 16)) return "the table directory runs past the end of the file";
            if (std::string_view(reinterpret_cast<const char*>(file_.file->data() + entry), 4) != name) continue;
            const Span table = file_.Sub(file_.U32(entry + 8), file_.U32(entry + 12));
            if (file_.bad) return std::string(name) + ": lies past the end of the file";
            tables_[Index(name)] = table;
            return {};
        }
        return std::string(name) + ": missing";
    }

    // An unlisted name falls through to slot 0, which is cmap's, so a further table needs a name
    // here, a longer loop and a larger tables_.
    static int Index(std::string_view name) {
        constexpr std::string_view names[] = {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"};
        for (int i = 0; i < 7; ++i)
            if (names[i] == name) return i;
        return 0;
    }
    const Span& T(std::string_view name) const { return tables_[Index(name)]; }

    std::string Header() {
        const Span& head = T("head");
        longLocations_ = head.U16(50) == 1;
        if (head.bad || head.U16(50) > 1) return "head: indexToLocFormat is neither 0 nor 1 (or the table is short)";
        glyphs_ = T("maxp").U16(4);
        if (T("maxp").bad || glyphs_ == 0) return "maxp: numGlyphs is 0 (or the table is short)";
        const Span& hhea = T("hhea");
        const int32_t ascent = hhea.S16(4), descent = hhea.S16(6);
        const uint32_t metrics = hhea.U16(34);
        if (hhea.bad) return "hhea: shorter than its fields";
        // stb_truetype's pixel-height scale divides by ascender minus descender, so equal values
        // would make that a division by zero.
        if (ascent <= descent) return "hhea: ascender is not above descender";
        if (metrics == 0) return "hhea: numberOfHMetrics is 0";
        // The first numberOfHMetrics glyphs take 4 bytes and the rest 2: with 3 metrics and 10
        // glyphs, 4 * 3 + 2 * 7 = 26. The comparison keeps the subtraction from wrapping.
        const uint64_t need = 4 * uint64_t{metrics} + 2 * uint64_t{glyphs_ > metrics ? glyphs_ - metrics : 0};
        if (T("hmtx").length < need) return "hmtx: shorter than numberOfHMetrics and numGlyphs need";
        return {};
    }

    // The short form stores half the offset: a stored 50 means byte 100. g may equal glyphs_,
    // since loca has one entry more than there are glyphs, marking the end of the last.
    uint64_t Location(uint32_t g) const {
        return longLocations_ ? T("loca").U32(4 * uint64_t{g}) : 2 * uint64_t{T("loca").U16(2 * uint64_t{g})};
    }

    std::string Locations() {
        uint64_t last = Location(0);
        // Offsets may repeat (an empty glyph) but not fall. That lets one test of the last offset
        // against glyf's length cover those before it, and lets Glyph subtract start from end
        // without wrapping.
        for (uint32_t g = 1; g <= glyphs_; ++g) {
            const uint64_t at = Location(g);
            if (at < last) return "loca: glyph " + std::to_string(g - 1) + " ends before it starts";
            last = at;
        }
        if (T("loca").bad) return "loca: shorter than numGlyphs needs";
        if (last > T("glyf").length) return "glyf: glyph outlines lie past the end of the table";
        return {};
    }

    // Glyph g's outline walked as stb_truetype reads it; its points (with its parts') counted.
    std::string Glyph(uint32_t g, int depth) {
        // Sized once, as Header has made sure that glyphs_ is above 0. Neither vector is resized
        // later, so the Box references Composite holds across its recursion stay valid.
        if (points_.empty()) points_.assign(glyphs_, kUnwalked), boxes_.assign(glyphs_, Box{});
        // A glyph still marked as walking has been reached again through its own parts, as in 5 ->
        // 7 -> 5, and following it would not end. A part shared by several composites is walked
        // once.
        if (points_[g] == kWalking) return "glyf: glyph " + std::to_string(g) + " is made of itself";
        if (points_[g] != kUnwalked) return {};
        if (depth > FontCheck::kMaxCompositeDepth)
            return "glyf: glyph " + std::to_string(g) + " is a composite nested too deep";
        const uint64_t start = Location(g), end = Location(g + 1);
        if (start == end) return points_[g] = 0, std::string();  // an empty glyph (a space)
        points_[g] = kWalking;
        const Span glyph = T("glyf").Sub(start, end - start);
        const std::string name = "glyf: glyph " + std::to_string(g);
        const int32_t contours = glyph.S16(0);
        const int32_t xMin = glyph.S16(2), yMin = glyph.S16(4), xMax = glyph.S16(6), yMax = glyph.S16(8);
        if (glyph.bad) return name + " is shorter than its header";
        if (xMin > xMax || yMin > yMax) return name + ": its box is empty";
        boxes_[g] = Box{.xMin = double(xMin), .yMin = double(yMin), .xMax = double(xMax), .yMax = double(yMax)};
        uint64_t points = 0;
        if (contours > 0) {
            std::string problem = Simple(glyph, contours, xMin, yMin, xMax, yMax, points);
            if (!problem.empty()) return name + problem;
        } else if (contours < 0) {
            std::string problem = Composite(glyph, depth, boxes_[g], points);
            // A problem that begins with "glyf:" comes from a part and already names that glyph;
            // the others still need this one's name.
            if (!problem.empty()) return problem.starts_with("glyf:") ? problem : name + problem;
        }
        if (points > FontCheck::kMaxGlyphPoints) return name + " has too many points with its parts";
        points_[g] = static_cast<uint32_t>(points);
        return {};
    }

    static std::string Simple(const Span& glyph, int32_t contours, int32_t xMin, int32_t yMin, int32_t xMax,
                              int32_t yMax, uint64_t& points) {
        uint32_t previous = 0;
        for (int32_t c = 0; c < contours; ++c) {
            const uint32_t endPoint = glyph.U16(10 + 2 * uint64_t(c));
            if (c > 0 && endPoint <= previous) return ": endPtsOfContours do not rise";
            previous = endPoint;
        }
        const uint32_t count = previous + 1;
        uint64_t at = 10 + 2 * uint64_t(contours);
        // The jump is the length word's own 2 bytes plus its value: with 2 contours and 5
        // instruction bytes, `at` goes from 14 to 21.
        at += 2 + glyph.U16(at);  // the instructions
        std::vector<uint8_t> flags(count);
        for (uint32_t i = 0; i < count;) {
            const uint32_t flag = glyph.U8(at++);
            // Bit 8 says that a repeat count follows: a count of 3 gives four points the same
            // flag. A repeat that goes beyond the last point is cut short, so flags is not
            // overrun.
            uint32_t repeat = flag & 8 ? glyph.U8(at++) : 0;
            for (flags[i++] = static_cast<uint8_t>(flag); repeat > 0 && i < count; --repeat) flags[i++] = static_cast<uint8_t>(flag);
        }
        // stb_truetype looks at the point after a contour's first when that one is off the curve.
        const uint32_t lastStart = contours == 1 ? 0 : glyph.U16(10 + 2 * uint64_t(contours - 2)) + 1;
        if (lastStart == count - 1 && !(flags[count - 1] & 1))
            return ": its last contour is one point off the curve";
        // x then y: a byte (its sign in the flag), a repeat of the last, or a 16-bit delta.
        for (const auto& [shortBit, sameBit, low, high] :
             {std::tuple{2u, 16u, xMin, xMax}, std::tuple{4u, 32u, yMin, yMax}}) {
            int32_t v = 0;
            for (uint32_t i = 0; i < count; ++i) {
                if (flags[i] & shortBit) {
                    const int32_t d = static_cast<int32_t>(glyph.U8(at++));
                    v += flags[i] & sameBit ? d : -d;
                } else if (!(flags[i] & sameBit)) {
                    v += glyph.S16(at);
                    at += 2;
                }
                // Testing after each point, not just at the end, also keeps v within 16 bits, so
                // the running sum cannot overflow.
                if (v < low || v > high) return ": a point lies outside its box";
            }
        }
        if (glyph.bad) return ": its outline runs past its end";
        points = uint64_t{count} + 2 * uint64_t(contours);
        return {};
    }

    // The parts, each moved and scaled as stb_truetype places them; where they come to must fit
    // the 16-bit coordinates it stores them in, and the composite's own box, which it bakes.
    std::string Composite(const Span& glyph, int depth, const Box& box, uint64_t& points) {
        uint64_t at = 10;
        for (bool more = true; more;) {
            const uint32_t flags = glyph.U16(at), part = glyph.U16(at + 2);
            at += 4;
            if (glyph.bad) return ": its parts run past its end";
            if (!(flags & 2)) return ": a part placed by matching points, which cannot be baked";
            double m[6] = {1, 0, 0, 1, 0, 0};
            if (flags & 1) {
                m[4] = glyph.S16(at), m[5] = glyph.S16(at + 2);
                at += 4;
            } else {
                m[4] = static_cast<int8_t>(glyph.U8(at)), m[5] = static_cast<int8_t>(glyph.U8(at + 1));
                at += 2;
            }
            // Signed fixed point with 14 fraction bits: 0x4000 is 1.0, 0x2000 is 0.5 and 0xC000 is
            // -1.0.
            auto f2dot14 = [&](uint64_t where) { return glyph.S16(where) / 16384.0; };
            if (flags & 8) {
                m[0] = m[3] = f2dot14(at);
                at += 2;
            } else if (flags & 0x40) {
                m[0] = f2dot14(at), m[3] = f2dot14(at + 2);
                at += 4;
            } else if (flags & 0x80) {
                m[0] = f2dot14(at), m[1] = f2dot14(at + 2), m[2] = f2dot14(at + 4), m[3] = f2dot14(at + 6);
                at += 8;
            }
            if (glyph.bad || !glyph.Has(0, at)) return ": its parts run past its end";
            // stb_truetype reads the part's number as a signed 16-bit value.
            if (part >= glyphs_ || part >= 0x8000)
                return ": a part names glyph " + std::to_string(part) + " of " + std::to_string(glyphs_);
            if (std::string problem = Glyph(part, depth + 1); !problem.empty()) return problem;
            const Box& p = boxes_[part];
            // stb_truetype multiplies the whole result by these lengths, the offset included, and
            // the check has to do the same. With a scale of 0.5 and an offset of 20, x = 100 comes
            // to 0.5 * (50 + 20) = 35.
            const double sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
            // Begins inside out, so the first corner replaces all four bounds. Corners are enough,
            // because an affine map of a box has its extremes there.
            Box placed{.xMin = 1e300, .yMin = 1e300, .xMax = -1e300, .yMax = -1e300};
            for (double x : {p.xMin, p.xMax})
                for (double y : {p.yMin, p.yMax}) {
                    const double px = sx * (m[0] * x + m[2] * y + m[4]), py = sy * (m[1] * x + m[3] * y + m[5]);
                    placed = Box{std::min(placed.xMin, px), std::min(placed.yMin, py), std::max(placed.xMax, px),
                                 std::max(placed.yMax, py)};
                }
            if (placed.xMin < -32768 || placed.yMin < -32768 || placed.xMax > 32767 || placed.yMax > 32767)
                return ": a part is placed beyond 16-bit coordinates";
            if (placed.xMin < box.xMin - kSlack || placed.yMin < box.yMin - kSlack ||
                placed.xMax > box.xMax + kSlack || placed.yMax > box.yMax + kSlack)
                return ": a part lies outside its box";
            // A part used twice counts twice. Testing inside the loop stops a long list of parts
            // early and keeps the total from overflowing.
            points += points_[part];
            if (points > FontCheck::kMaxGlyphPoints) return " has too many points with its parts";
            more = flags & 0x20;
        }
        return {};
    }

    // The character map stb_truetype takes (the last Unicode one), then each codepoint looked up as
    // it looks them up, every read held inside the map and every glyph one the font has.
    std::string Characters(const std::vector<uint32_t>& codepoints) const {
        const Span& cmap = T("cmap");
        std::optional<uint64_t> chosen;
        const uint32_t count = cmap.U16(2);
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t record = 4 + 8 * uint64_t{i};
            const uint32_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
            if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) chosen = cmap.U32(record + 4);
        }
        if (cmap.bad) return "cmap: its encoding records run past the end of the table";
        if (!chosen) return "cmap: no Unicode character map";
        // Runs to the end of cmap, whatever length the map gives itself. A start beyond the table
        // yields an empty Span, and reading the format then marks it bad.
        const Span map = cmap.Sub(*chosen, cmap.Has(*chosen, 0) ? cmap.length - *chosen : 0);
        const uint32_t format = map.U16(0);
        if (map.bad) return "cmap: the Unicode character map lies past the end of the table";
        if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
            return "cmap: character map format " + std::to_string(format) + " cannot be read";
        for (uint32_t cp : codepoints) {
            // Glyph 0 means the map lacks the character. That passes, since a font that got this
            // far has a glyph 0.
            const uint32_t glyph = Lookup(map, format, cp);
            if (map.bad) return "cmap: the lookup of U+" + Hex(cp) + " reads past the end of the table";
            if (glyph >= glyphs_)
                return "cmap: U+" + Hex(cp) + " maps to glyph " + std::to_string(glyph) + " of " + std::to_string(glyphs_);
        }
        return {};
    }

    static uint32_t Lookup(const Span& map, uint32_t format, uint32_t cp) {
        // The length includes the 6-byte header: a length of 262 covers codes up to 255, as 255 +
        // 6 = 261 is below it.
        if (format == 0) return cp + 6 < map.U16(2) ? map.U8(6 + uint64_t{cp}) : 0;
        if (format == 6) {
            const uint32_t first = map.U16(6), count = map.U16(8);
            return cp >= first && cp < first + count ? map.U16(10 + 2 * uint64_t{cp - first}) : 0;
        }
        if (format == 4) return Segments(map, cp);
        // 12 and 13: groups of start, end and glyph, searched by halves.
        const uint64_t groups = map.U32(12);
        // Tests the whole array of groups up front. The product is 64-bit, so a large count cannot
        // wrap and pass.
        if (!map.Has(16, groups * 12)) return map.bad = true, 0;
        uint64_t low = 0, high = groups;
        while (low < high) {
            const uint64_t mid = low + (high - low) / 2, at = 16 + 12 * mid;
            // For a group that starts at 0x41 with glyph 36, code 0x43 gives 38 in format 12 but
            // 36 in format 13, whose groups share one glyph.
            const uint32_t start = map.U32(at), end = map.U32(at + 4);
            if (cp < start) high = mid;
            else if (cp > end) low = mid + 1;
            else return format == 12 ? map.U32(at + 8) + (cp - start) : map.U32(at + 8);
        }
        return 0;
    }

    // Format 4, as stb_truetype searches it: the search's own fields must agree with the segment
    // count, or its halving walks outside the segments.
    static uint32_t Segments(const Span& map, uint32_t cp) {
        if (cp > 0xFFFF) return 0;
        const uint32_t segments = map.U16(6) >> 1, range = map.U16(8) >> 1, selector = map.U16(10),
                       shift = map.U16(12) >> 1;
        // power becomes the largest power of two that fits: for 39 segments it is 32 and log is 5,
        // so the file must give a shift of 39 - 32 = 7.
        uint32_t power = 1, log = 0;
        while (power * 2 <= segments) power *= 2, ++log;
        if (segments == 0 || range != power || selector != log || shift != segments - power) return map.bad = true, 0;
        const uint64_t ends = 14;
        uint64_t search = ends;
        // The halving spans `range` segments. With 39 of them it covers 7 to 38 when cp reaches
        // segment 7's end, and 0 to 31 otherwise.
        if (cp >= map.U16(search + 2 * uint64_t{shift})) search += 2 * uint64_t{shift};
        // Starting one entry early makes the steps pass over the ends below cp. With ends 10, 20,
        // 30 and 65535 and cp 25, the step of 2 is taken (25 > 20), the step of 1 is not (25 <=
        // 30), and item comes to 2, the segment ending at 30.
        search -= 2;
        for (uint32_t half = range, s = selector; s > 0; --s) {
            half >>= 1;
            if (cp > map.U16(search + 2 * uint64_t{half})) search += 2 * uint64_t{half};
        }
        search += 2;
        const uint64_t item = (search - ends) >> 1;
        // The arrays of ends, starts, deltas and offsets follow one another, a word per segment,
        // with 2 extra bytes after the ends. For 39 segments they begin at 14, 94, 172 and 250.
        const uint32_t start = map.U16(ends + 2 * segments + 2 + 2 * item), last = map.U16(ends + 2 * item);
        if (cp < start || cp > last) return 0;
        const uint64_t offsetAt = ends + 6 * uint64_t{segments} + 2 + 2 * item;
        const uint32_t offset = map.U16(offsetAt);
        // Without an offset the glyph is code plus delta modulo 65536: 65 with a delta of -29
        // gives 36.
        if (offset == 0) return (cp + static_cast<uint32_t>(map.S16(ends + 4 * uint64_t{segments} + 2 + 2 * item))) & 0xFFFF;
        // The offset counts from the word that holds it: 8 stored at 250, for the segment's fourth
        // code, reads at 250 + 8 + 6 = 264.
        return map.U16(offsetAt + offset + 2 * uint64_t{cp - start});
    }

    // Font units a part may stand out of its composite's box: outlines turned by a part's matrix
    // reach a little past where the box, made from the turned outline, says.
    static constexpr double kSlack = 64;
    // Stored point counts stop at kMaxGlyphPoints, so neither mark can be mistaken for one.
    static constexpr uint32_t kUnwalked = UINT32_MAX, kWalking = UINT32_MAX - 1;

    Span file_;
    Span tables_[7];
    bool longLocations_ = false;
    uint32_t glyphs_ = 0;
    std::vector<uint32_t> points_;  // per glyph: its points with its parts', or one of the marks above
    std::vector<Box> boxes_;        // per walked glyph: its box
};

}  // namespace

std::string FontCheck::Problem(const std::vector<uint8_t>& ttf, const std::vector<uint32_t>& codepoints) {
    return Checker(ttf).Run(codepoints);
}

}  // namespace eng
