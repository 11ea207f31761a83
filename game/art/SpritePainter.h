#pragma once
// Paints a UI sprite into a texture from distance shapes: each shape gives, for a point in pixels
// (origin bottom-left, y up), its signed distance in pixels to the outline, negative inside.
// Fill blends a colour over what is there with one pixel of anti-aliasing at the edge; Outline
// fills the shape grown by a width, for the dark rim drawn under a fill.
//
//     SpritePainter p("Sprite.Hand", 128);
//     auto finger = SpritePainter::Capsule({64, 40}, {64, 110}, 14);
//     p.Outline(finger, 5, Palette::Pip);
//     p.Fill(finger, Palette::DieWhite);

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

class SpritePainter {
public:
    using Shape = std::function<float(eng::Vec2 p)>;

    SpritePainter(const char* textureName, int size);

    void Fill(const Shape& shape, eng::Color color);
    void Outline(const Shape& shape, float width, eng::Color color);
    // Fills with a colour that changes with the height: `bottom` at y0, `top` at y1.
    void FillVertical(const Shape& shape, eng::Color bottom, eng::Color top, float y0, float y1);
    // The texture with mipmaps on, ready to register.
    eng::TexturePtr Finish();

    static Shape Circle(eng::Vec2 centre, float radius);
    static Shape Ring(eng::Vec2 centre, float radius, float halfWidth);
    static Shape Capsule(eng::Vec2 a, eng::Vec2 b, float radius);
    static Shape Box(eng::Vec2 centre, eng::Vec2 halfSize, float cornerRadius);
    // The convex polygon through the points, in either winding.
    static Shape Polygon(std::vector<eng::Vec2> points);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);

private:
    void Blend(int x, int y, eng::Color c, float cover);

    eng::TexturePtr tex_;
    int size_;
};
