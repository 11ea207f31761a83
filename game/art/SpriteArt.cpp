#include "game/art/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/Palette.h"

namespace SpriteArt {

namespace {

using eng::Color;

// Coverage of a disc of radius r at the pixel centre (x, y), anti-aliased over one pixel.
float DiscCover(float x, float y, float cx, float cy, float r) {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// Whether (x, y) is inside a five-pointed star centred at (cx, cy).
float StarCover(float x, float y, float cx, float cy, float outer, float inner) {
    // Polar test against the star's outline, with a little smoothing at the edge.
    const float dx = x - cx, dy = y - cy;
    const float r = std::sqrt(dx * dx + dy * dy);
    float a = std::atan2(dx, dy);  // 0 at the top
    const float sector = 6.2831853f / 5;
    a = std::fmod(a + 6.2831853f, sector) / sector;  // 0..1 within a point
    const float t = std::fabs(a - 0.5f) * 2;           // 1 at the tip, 0 between tips
    const float edge = inner + (outer - inner) * t * t;
    return std::clamp(edge - r + 0.5f, 0.0f, 1.0f);
}

void Blend(eng::Texture& tex, int x, int y, Color c, float cover) {
    if (cover <= 0) return;
    Color dst = tex.GetPixel(x, y);
    const float a = c.a * cover;
    const float outA = a + dst.a * (1 - a);
    Color out = outA > 0 ? Color((c.r * a + dst.r * dst.a * (1 - a)) / outA, (c.g * a + dst.g * dst.a * (1 - a)) / outA,
                                 (c.b * a + dst.b * dst.a * (1 - a)) / outA, outA)
                         : Color::Clear();
    tex.SetPixel(x, y, out);
}

eng::TexturePtr MakeCoin() {
    const int n = 96;
    auto tex = std::make_shared<eng::Texture>("Sprite.Coin", n, n);
    const float c = n / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            Blend(*tex, x, y, Palette::GoldDark, DiscCover(px, py, c, c, c - 2));
            // A lighter face, brighter towards the top-left.
            const float shade = 0.85f + 0.15f * ((py - c) - (px - c)) / n;
            Blend(*tex, x, y, Color::Lerp(Palette::Gold, Color::Hex(0xfff2a8), std::clamp(shade - 0.7f, 0.0f, 1.0f)),
                  DiscCover(px, py, c, c, c - 9));
            Blend(*tex, x, y, Palette::GoldDark, StarCover(px, py, c, c - 1, c * 0.5f, c * 0.22f));
        }
    tex->SetMipmaps(true);
    return tex;
}

eng::TexturePtr MakeDice() {
    const int n = 96;
    auto tex = std::make_shared<eng::Texture>("Sprite.Dice", n, n);
    const float m = 5, r = 18;  // margin and corner radius
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Rounded square.
            const float qx = std::max(std::fabs(px - n / 2.0f) - (n / 2.0f - m - r), 0.0f);
            const float qy = std::max(std::fabs(py - n / 2.0f) - (n / 2.0f - m - r), 0.0f);
            const float d = std::sqrt(qx * qx + qy * qy) - r;
            Blend(*tex, x, y, Color::Hex(0xd8dde8), std::clamp(0.5f - d, 0.0f, 1.0f));
            Blend(*tex, x, y, Palette::DieWhite, std::clamp(-2.5f - d, 0.0f, 1.0f));
            const float o = n * 0.26f;
            const float pips[5][2] = {{-o, -o}, {o, o}, {-o, o}, {o, -o}, {0, 0}};
            for (const auto& p : pips)
                Blend(*tex, x, y, p[0] == 0 ? Palette::PipRed : Palette::Pip, DiscCover(px, py, n / 2.0f + p[0], n / 2.0f + p[1], 8.5f));
        }
    tex->SetMipmaps(true);
    return tex;
}

eng::TexturePtr MakeStar() {
    const int n = 64;
    auto tex = std::make_shared<eng::Texture>("Sprite.Star", n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) Blend(*tex, x, y, Color::White(), StarCover(x + 0.5f, y + 0.5f, n / 2.0f, n / 2.0f - 2, n * 0.48f, n * 0.2f));
    tex->SetMipmaps(true);
    return tex;
}

eng::TexturePtr MakeGlow() {
    const int n = 64;
    auto tex = std::make_shared<eng::Texture>("Sprite.Glow", n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::sqrt((x + 0.5f - n / 2.0f) * (x + 0.5f - n / 2.0f) + (y + 0.5f - n / 2.0f) * (y + 0.5f - n / 2.0f)) / (n / 2.0f);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            tex->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    return tex;
}

}  // namespace

void RegisterAll(eng::Scene& scene) {
    auto& sprites = scene.System<eng::SpriteRegistry>();
    if (sprites.Find(Coin)) return;
    sprites.Add(Coin, MakeCoin());
    sprites.Add(Dice, MakeDice());
    sprites.Add(Star, MakeStar());
    sprites.Add(Glow, MakeGlow());
}

}  // namespace SpriteArt
