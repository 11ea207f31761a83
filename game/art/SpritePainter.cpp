/*
 * Rasterises signed-distance shapes into one square texture. The static makers return functions
 * that hold copies of their arguments, so shapes can be nested, reused and kept after their inputs
 * are gone. The fill methods evaluate a shape at each pixel centre, turn the distance into
 * coverage and blend the colour over what is there, so call order is paint order. Each pass visits
 * the whole texture, however small the shape.
 */
#include "game/art/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Full at half a pixel inside the outline, 0.5 on it and none from half a pixel outside.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

SpritePainter::SpritePainter(const char* textureName, int size)
    : tex_(std::make_shared<eng::Texture>(textureName, size, size)), size_(size) {}

void SpritePainter::Blend(int x, int y, eng::Color c, float cover) {
    if (cover <= 0) return;
    const eng::Color dst = tex_->GetPixel(x, y);
    const float a = c.a * cover;
    // Straight-alpha blending: the mix is divided by outA, so soft edges over clear pixels keep
    // their colour. A zero outA leaves the pixel untouched.
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    tex_->SetPixel(x, y,
                   eng::Color((c.r * a + dst.r * dst.a * (1 - a)) / outA, (c.g * a + dst.g * dst.a * (1 - a)) / outA,
                              (c.b * a + dst.b * dst.a * (1 - a)) / outA, outA));
}

void SpritePainter::Fill(const Shape& shape, eng::Color color) {
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) Blend(x, y, color, Cover(shape({x + 0.5f, y + 0.5f})));
}

// Covers the inside as well as the band, so it has to come before the shape's Fill.
void SpritePainter::Outline(const Shape& shape, float width, eng::Color color) {
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) Blend(x, y, color, Cover(shape({x + 0.5f, y + 0.5f}) - width));
}

void SpritePainter::FillVertical(const Shape& shape, eng::Color bottom, eng::Color top, float y0, float y1) {
    for (int y = 0; y < size_; ++y) {
        // For y0 = 12 and y1 = 60, row 23 gives 11.5 / 48, about 0.24. Equal heights give the
        // bottom colour throughout.
        const float t = y1 != y0 ? std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        const eng::Color c = eng::Color::Lerp(bottom, top, t);
        for (int x = 0; x < size_; ++x) Blend(x, y, c, Cover(shape({x + 0.5f, y + 0.5f})));
    }
}

// Hands out the painter's own texture, not a copy, so painting after this would still change it.
eng::TexturePtr SpritePainter::Finish() {
    tex_->SetMipmaps(true);
    return tex_;
}

SpritePainter::Shape SpritePainter::Circle(eng::Vec2 centre, float radius) {
    return [=](eng::Vec2 p) { return glm::length(p - centre) - radius; };
}

SpritePainter::Shape SpritePainter::Ring(eng::Vec2 centre, float radius, float halfWidth) {
    // halfWidth counts to each side: radius 30 with 1.5 covers 28.5 to 31.5.
    return [=](eng::Vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; };
}

SpritePainter::Shape SpritePainter::Capsule(eng::Vec2 a, eng::Vec2 b, float radius) {
    return [=](eng::Vec2 p) {
        const eng::Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Clamping t to the segment rounds the ends; when both ends coincide the shape is a
        // circle.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t)) - radius;
    };
}

SpritePainter::Shape SpritePainter::Box(eng::Vec2 centre, eng::Vec2 halfSize, float cornerRadius) {
    return [=](eng::Vec2 p) {
        // halfSize includes the rounding, so cornerRadius must not exceed its smaller side. With
        // half-size (24, 11) and radius 4, the point 24 to the right gives q = (4, −7) and a
        // distance of 4 − 4 = 0.
        const eng::Vec2 q = glm::abs(p - centre) - halfSize + eng::Vec2(cornerRadius);
        return glm::length(glm::max(q, eng::Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

SpritePainter::Shape SpritePainter::Polygon(std::vector<eng::Vec2> points) {
    // Either winding works: the edge normals are turned outward by the sign of the area.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const eng::Vec2 a = points[i], b = points[(i + 1) % points.size()];
        // Sums twice the signed area, positive for counter-clockwise points.
        area += a.x * b.y - b.x * a.y;
    }
    const float outward = area >= 0 ? 1.0f : -1.0f;
    return [pts = std::move(points), outward](eng::Vec2 p) {
        // Inside: the largest signed distance to the edges' lines; outside: the distance to the
        // nearest edge (exact enough for anti-aliasing and outlines of convex shapes).
        float inside = -1e9f, outside = 1e9f;
        bool out = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            const eng::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            const eng::Vec2 e = b - a;
            const float len = glm::length(e);
            // A repeated point makes an edge without length, which has no normal and would divide
            // by zero.
            if (len <= 0) continue;
            const eng::Vec2 n(outward * e.y / len, -outward * e.x / len);
            const float side = glm::dot(p - a, n);
            inside = std::max(inside, side);
            if (side > 0) out = true;
            const float t = std::clamp(glm::dot(p - a, e) / (len * len), 0.0f, 1.0f);
            outside = std::min(outside, glm::length(p - (a + e * t)));
        }
        return out ? outside : inside;
    };
}

SpritePainter::Shape SpritePainter::Union(Shape a, Shape b) {
    return [=](eng::Vec2 p) { return std::min(a(p), b(p)); };
}

SpritePainter::Shape SpritePainter::Subtract(Shape a, Shape b) {
    // The order matters: b is cut out of a, by negating b so that its inside counts as outside.
    return [=](eng::Vec2 p) { return std::max(a(p), -b(p)); };
}

SpritePainter::Shape SpritePainter::Intersect(Shape a, Shape b) {
    return [=](eng::Vec2 p) { return std::max(a(p), b(p)); };
}
