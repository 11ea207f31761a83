#pragma once
// The 2D layer drawn over the 3D scene each frame: rectangles (optionally with rounded corners),
// textured images and text glyphs, in screen pixels with the origin at the bottom-left, drawn in the
// order they were added (later on top). Overlay sources -- the UI canvas -- fill it from
// RenderWorld's render step; a drawing backend draws it after every camera. The list keeps its
// storage between frames, so a steady UI allocates nothing.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace eng {

enum class QuadKind {
    Solid,     // colour only (rounded corners when radius > 0)
    Image,     // colour × texture RGBA (rounded corners when radius > 0)
    Glyph,     // colour × the texture's alpha (a font atlas)
};

struct Quad2D {
    Vec2 min{0};            // bottom-left corner, pixels
    Vec2 max{0};            // top-right corner, pixels
    Color color = Color::White();
    float radius = 0;       // corner radius in pixels
    QuadKind kind = QuadKind::Solid;
    const Texture* texture = nullptr;  // images and glyphs sample it (white when none); must outlive the frame
    Vec4 uv{0, 0, 1, 1};    // u0, v0 (bottom-left), u1, v1 (top-right)
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // x0, y0, x1, y1 in pixels: parts outside are not drawn
    float rotation = 0;     // radians, counter-clockwise about the quad's centre
    // A radial fill: only `radialAmount` (0..1) of the turn is drawn, from `radialOrigin` (0 top,
    // 1 right, 2 bottom, 3 left), clockwise unless radialClockwise is false. Below 0: no fill.
    float radialAmount = -1;
    int radialOrigin = 0;
    bool radialClockwise = true;
};

class DrawList2D {
public:
    void Clear() { quads_.clear(); }
    void Add(const Quad2D& q) { quads_.push_back(q); }
    void Rect(Vec2 min, Vec2 max, Color color, float radius = 0) {
        Quad2D q;
        q.min = min; q.max = max; q.color = color; q.radius = radius;
        quads_.push_back(q);
    }
    void Image(Vec2 min, Vec2 max, const Texture* texture, Color tint = Color::White(), Vec4 uv = {0, 0, 1, 1}, float radius = 0) {
        Quad2D q;
        q.min = min; q.max = max; q.color = tint; q.radius = radius; q.kind = QuadKind::Image;
        q.texture = texture; q.uv = uv;
        quads_.push_back(q);
    }
    void Glyph(Vec2 min, Vec2 max, const Texture* atlas, Vec4 uv, Color color) {
        Quad2D q;
        q.min = min; q.max = max; q.color = color; q.kind = QuadKind::Glyph; q.texture = atlas; q.uv = uv;
        quads_.push_back(q);
    }
    const std::vector<Quad2D>& Quads() const { return quads_; }
    int Count() const { return static_cast<int>(quads_.size()); }

private:
    std::vector<Quad2D> quads_;
};

// Something that paints into the 2D layer each frame (the UI canvas).
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    // Sorting: sources paint in increasing order.
    virtual int OverlayOrder() const { return 0; }
    virtual void PaintOverlay(DrawList2D& list, Vec2 screenSize) = 0;
};

}  // namespace eng
