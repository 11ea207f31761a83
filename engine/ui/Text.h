#pragma once
// A line (or lines, split at '\n') of UTF-8 text set in its element's rectangle, in the game font
// unless another is given. `fontSize` is the line's pixel height at the baked size, in canvas
// units; the text is aligned in the rectangle by `alignment` and overflows it rather than wrapping.
// Texts do not take the pointer unless raycastTarget is set (a label on a button leaves the click
// to the button).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIRect.h"

namespace eng {

// One glyph to draw: a box in the element's local space and its atlas texture coordinates.
struct GlyphQuad {
    Vec2 min{0}, max{0};
    Vec2 uvMin{0}, uvMax{0};  // uvMin.y is the top of the glyph in the atlas
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    std::shared_ptr<const Font> font;  // nullptr: the game font

    const Font* GetFont() const;
    // Width of the widest line and height of all lines at fontSize, for layout.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // Appends the glyph quads of the text, laid out in the element's rectangle, to `out` (reuse
    // the vector between frames and nothing is allocated). Spaces make no quad.
    void BuildQuads(std::vector<GlyphQuad>& out) const;
};

}  // namespace eng
