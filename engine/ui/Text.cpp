/*
 * Measures text and turns it into textured boxes. The preferred sizes and the quads come from the
 * same font and the same scale, fontSize over the font's baked size, so layout and drawing agree.
 * BuildQuads uses PreferredHeight to place the block of lines, then walks the lines downward and
 * their glyphs rightward.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace eng {

const Font* Text::GetFont() const {
    return font ? font.get() : Font::Default().get();  // the default stays alive in its cache
}

float Text::PreferredWidth() const {
    const Font* f = GetFont();
    return f ? f->MeasureWidth(text, fontSize) : 0.0f;
}

// The first line counts from ascent to descent, and each further line adds one spaced step. With
// ascent 30, descent -10, line height 44, scale 1, spacing 1 and three lines: 40 + 2 * 44 = 128.
float Text::PreferredHeight() const {
    const Font* f = GetFont();
    if (!f) return 0.0f;
    const float scale = fontSize / f->BakedSize();
    const int lines = Font::LineCount(text);
    const float line = f->LineHeight() * scale;
    return (f->Ascent() - f->Descent()) * scale + static_cast<float>(lines - 1) * line * lineSpacing;
}

void Text::BuildQuads(std::vector<GlyphQuad>& out) const {
    const Font* f = GetFont();
    const RectTransform* rect = Rect();
    if (!f || !rect || text.empty()) return;
    const UIRect r = rect->GetRect();
    const float scale = fontSize / f->BakedSize();
    // Relies on the order of TextAnchor: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float blockHeight = PreferredHeight();
    float top;
    if (row == 0) top = r.Max().y;
    else if (row == 1) top = r.Center().y + blockHeight * 0.5f;
    else top = r.min.y + blockHeight;
    float baseline = top - f->Ascent() * scale;
    const float lineStep = f->LineHeight() * scale * lineSpacing;

    const std::string_view all(text);
    size_t lineStart = 0;
    // The <= gives text ending in '\n' its last, empty line; lineStart then becomes size + 1 and
    // ends the loop.
    while (lineStart <= all.size()) {
        size_t lineEnd = all.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = all.size();
        const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        const float width = f->MeasureWidth(line, fontSize);
        float pen = column == 0 ? r.min.x : column == 1 ? r.Center().x - width * 0.5f : r.Max().x - width;
        // NextCodepoint moves i past the bytes it reads, so the loop has no step of its own.
        for (size_t i = 0; i < line.size();) {
            const Glyph& g = f->GlyphFor(Font::NextCodepoint(line, i));
            if (g.x1 > g.x0 && g.y1 > g.y0)
                out.push_back(GlyphQuad{.min = Vec2(pen + g.x0 * scale, baseline + g.y0 * scale),
                                        .max = Vec2(pen + g.x1 * scale, baseline + g.y1 * scale),
                                        .uvMin = Vec2(g.u0, g.v0),
                                        .uvMax = Vec2(g.u1, g.v1)});
            pen += g.advance * scale;
        }
        baseline -= lineStep;
        lineStart = lineEnd + 1;
    }
}

}  // namespace eng
