/*
 * Makes the UI sprites and hands them to a scene's registry. RegisterAll is the way in: on its
 * first use in the process it loads the sheet, and later scenes share the same textures. Load
 * falls back to Paint when the sheet can't be used, so the pictures come either all from the sheet
 * or all from the code here. The coin, dice, star and glow are computed pixel by pixel with the
 * local cover functions and Blend; the rest are composed from SpritePainter shapes, where later
 * calls paint over earlier ones.
 */
#include "game/art/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/io/TextResources.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/Palette.h"
#include "game/art/SpritePainter.h"

namespace SpriteArt {

namespace {

using eng::Color;

constexpr std::string_view kTag = "sprites";
// The names a sheet must hold for Load to accept it. A new sprite needs an entry both here and in
// Paint: without the one here, an older sheet that lacks it would pass the check.
constexpr const char* kNames[] = {Coin,      Dice,       Star,    Glow,     Hand,  Chest, BossRed,
                                  BossYellow, BossGreen, Stickman, Spinner,  VibrateOn, VibrateOff,
                                  SoundOn,   SoundOff,   Home,    Clock,    Video, Pointer};

// Coverage of a disc of radius r at the pixel centre (x, y), anti-aliased over one pixel.
float DiscCover(float x, float y, float cx, float cy, float r) {
    // The outline itself gets 0.5. With r = 46, a pixel centre 45.5 away is fully covered and one
    // 46.5 away not at all.
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// Whether (x, y) is inside a five-pointed star centred at (cx, cy).
float StarCover(float x, float y, float cx, float cy, float outer, float inner) {
    // Polar test against the star's outline, with a little smoothing at the edge.
    const float dx = x - cx, dy = y - cy;
    const float r = std::sqrt(dx * dx + dy * dy);
    // Swapping the usual atan2 arguments measures the angle from straight up, so one tip points to
    // the top. The full turn added below makes negative angles positive, because fmod keeps the
    // sign of its input.
    float a = std::atan2(dx, dy);  // 0 at the top
    const float sector = 6.2831853f / 5;
    a = std::fmod(a + 6.2831853f, sector) / sector;  // 0..1 within a point
    const float t = std::fabs(a - 0.5f) * 2;           // 1 at the tip, 0 between tips
    // The outline's radius falls from outer at a tip to inner midway between two tips, and
    // squaring t narrows the points. On the coin, with outer 24 and inner 10.56, a direction 18
    // degrees off a tip has t = 0.5 and a radius of 10.56 + 13.44 × 0.25 = 13.92.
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

// Three layers from the back: a dark disc of radius 46, a face of radius 39 that leaves a 7 pixel
// rim, and the star. All three are blended within one pixel visit, so their order in the loop is
// the paint order.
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
            // Pixel centres lie at half coordinates, which keeps the picture symmetric about n /
            // 2.
            const float px = x + 0.5f, py = y + 0.5f;
            // Rounded square.
            const float qx = std::max(std::fabs(px - n / 2.0f) - (n / 2.0f - m - r), 0.0f);
            const float qy = std::max(std::fabs(py - n / 2.0f) - (n / 2.0f - m - r), 0.0f);
            const float d = std::sqrt(qx * qx + qy * qy) - r;
            Blend(*tex, x, y, Color::Hex(0xd8dde8), std::clamp(0.5f - d, 0.0f, 1.0f));
            // The same outline drawn 3 pixels further in, which leaves the grey beneath as a rim:
            // coverage is 0.5 where d = −3.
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
    // The star reaches 30.7 pixels above its centre but only about 24.9 below it, so the centre is
    // lowered by 2 to even out the margins.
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
            // Squaring makes the light fall off softly: halfway out the alpha is 0.25. The colour
            // stays white even where alpha is 0, so filtering has no dark texels to pull in at the
            // edge.
            tex->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    return tex;
}


using Shape = SpritePainter::Shape;
using V2 = eng::Vec2;
constexpr eng::Color kRim = Palette::Pip;

eng::TexturePtr MakeHand() {
    // The finger's end is at 112 + 11 = 123, and the 5 pixel rim takes it to 128, the full height
    // of the texture. Moving the finger up or widening the rim would clip the tip.
    SpritePainter p("Sprite.Hand", 128);
    // The finger tip sits at the top middle, so the sprite's top centre is where the hand points.
    const Shape finger = SpritePainter::Capsule({62, 66}, {62, 112}, 11);
    const Shape palm = SpritePainter::Box({70, 46}, {27, 24}, 15);
    const Shape knuckles = SpritePainter::Union(
        SpritePainter::Union(SpritePainter::Capsule({80, 60}, {80, 66}, 9), SpritePainter::Capsule({96, 56}, {96, 60}, 8)),
        SpritePainter::Capsule({90, 44}, {98, 44}, 7));
    const Shape thumb = SpritePainter::Capsule({46, 46}, {34, 62}, 9);
    const Shape hand = SpritePainter::Union(SpritePainter::Union(finger, palm), SpritePainter::Union(knuckles, thumb));
    const Shape cuff = SpritePainter::Box({72, 16}, {24, 11}, 4);
    // Both rims go down before either fill, because Outline covers the inside of a shape too. The
    // palm's white then hides the part of the cuff's rim that crosses it, and the cuff, filled
    // last, covers the palm's lower edge.
    p.Outline(hand, 5, kRim);
    p.Outline(cuff, 5, kRim);
    p.Fill(hand, Palette::DieWhite);
    p.Fill(SpritePainter::Capsule({76, 62}, {76, 50}, 1.2f), Color::Hex(0xc9ccd6));  // the fold between fingers
    p.Fill(cuff, Palette::Blue);
    return p.Finish();
}

eng::TexturePtr MakeChest() {
    SpritePainter p("Sprite.Chest", 128);
    const Shape body = SpritePainter::Box({64, 40}, {50, 28}, 6);
    const Shape lid = SpritePainter::Box({64, 78}, {52, 20}, 16);
    const Shape lidCut = SpritePainter::Box({64, 58}, {52, 4}, 0);  // the lid's flat bottom edge
    // The intersection cuts the rounded lid off below y = 60, and the square strip from 54 to 62
    // closes it underneath. The top corners keep their rounding.
    const Shape lidShape = SpritePainter::Union(SpritePainter::Intersect(lid, SpritePainter::Box({64, 84}, {54, 24}, 0)), lidCut);
    // The rim follows the union of body and lid, so no dark line is drawn between them; the seam
    // is painted later as a gold strip.
    p.Outline(SpritePainter::Union(body, lidShape), 5, Palette::WoodDark);
    p.FillVertical(body, Palette::WoodDark, Palette::Wood, 12, 60);
    p.FillVertical(lidShape, Palette::Wood, Color::Hex(0xd6894a), 56, 98);
    for (float x : {32.0f, 96.0f}) {
        // Each band is painted twice, the gold one 2 pixels smaller on each side, which leaves a
        // darker edge. The lock below does the same with 3 pixels.
        p.Fill(SpritePainter::Box({x, 56}, {6, 42}, 2), Palette::GoldDark);
        p.Fill(SpritePainter::Box({x, 56}, {4, 40}, 2), Palette::Gold);
    }
    p.Fill(SpritePainter::Box({64, 58}, {52, 3}, 0), Palette::GoldDark);
    p.Fill(SpritePainter::Box({64, 54}, {12, 14}, 4), Palette::GoldDark);
    p.Fill(SpritePainter::Box({64, 54}, {9, 11}, 3), Palette::Gold);
    p.Fill(SpritePainter::Union(SpritePainter::Circle({64, 57}, 3.5f), SpritePainter::Box({64, 50}, {1.8f, 5}, 0)), Palette::WoodDark);
    return p.Finish();
}

eng::TexturePtr MakeBoss(const char* name, eng::Color team) {
    SpritePainter p(name, 128);
    // The head spans y = 12 to 92, the same range as its gradient, so the darker team colour lies
    // at the chin and the full one at the top.
    const Shape head = SpritePainter::Circle({64, 52}, 40);
    p.Outline(head, 5, kRim);
    p.FillVertical(head, team.Scaled(0.75f), team, 12, 92);
    // Angry eyes: white, dark pupils, brows slanting down to the middle.
    for (float side : {-1.0f, 1.0f}) {
        const V2 eye(64 + side * 16, 56);
        p.Fill(SpritePainter::Circle(eye, 10), Palette::Eye);
        p.Fill(SpritePainter::Circle(eye + V2(-side * 2, -2), 5), Palette::Pupil);
        // The brow's outer end is 14 above the eye's centre and its inner end 7. Multiplying the x
        // offsets by side mirrors both eyes about x = 64.
        p.Fill(SpritePainter::Capsule(eye + V2(side * 11, 14), eye + V2(-side * 7, 7), 3.5f), kRim);
    }
    p.Fill(SpritePainter::Capsule({52, 30}, {76, 30}, 3.5f), kRim);
    // The crown.
    const Shape crown = SpritePainter::Union(
        SpritePainter::Box({64, 96}, {26, 7}, 2),
        SpritePainter::Union(SpritePainter::Polygon({{38, 92}, {52, 92}, {42, 120}}),
                             SpritePainter::Union(SpritePainter::Polygon({{56, 92}, {72, 92}, {64, 124}}),
                                                  SpritePainter::Polygon({{76, 92}, {90, 92}, {86, 120}}))));
    // Drawn after the head so the crown overlaps it. The middle point ends at 124 and its rim of 4
    // reaches 128, the top of the texture.
    p.Outline(crown, 4, Palette::GoldDark);
    p.FillVertical(crown, Palette::GoldDark, Palette::Gold, 90, 118);
    p.Fill(SpritePainter::Circle({64, 96}, 4), Palette::PipRed);
    return p.Finish();
}

eng::TexturePtr MakeStickman() {
    SpritePainter p("Sprite.Stickman", 96);
    const Shape head = SpritePainter::Circle({48, 74}, 14);
    const Shape body = SpritePainter::Capsule({48, 56}, {48, 34}, 10);
    const Shape arms = SpritePainter::Union(SpritePainter::Capsule({40, 54}, {24, 38}, 6), SpritePainter::Capsule({56, 54}, {72, 38}, 6));
    const Shape legs = SpritePainter::Union(SpritePainter::Capsule({43, 32}, {34, 10}, 7), SpritePainter::Capsule({53, 32}, {62, 10}, 7));
    // One fill of the whole union keeps the joints clean: separate fills would blend the soft
    // edges twice where the limbs meet the body.
    p.Fill(SpritePainter::Union(SpritePainter::Union(head, body), SpritePainter::Union(arms, legs)), Color::White());
    return p.Finish();
}

eng::TexturePtr MakeSpinner() {
    SpritePainter p("Sprite.Spinner", 96);
    const int dots = 10;
    for (int i = 0; i < dots; ++i) {
        // Sine for x and cosine for y start at the top and go clockwise. Along the way the radius
        // grows from 5 to 7.7 and the alpha from 0.15 to 1; dividing by dots − 1 is what lets the
        // last dot reach full alpha.
        const float a = 6.2831853f * i / dots;
        const V2 at(48 + 34 * std::sin(a), 48 + 34 * std::cos(a));
        p.Fill(SpritePainter::Circle(at, 5.0f + 3.0f * i / dots), Color(1, 1, 1, 0.15f + 0.85f * i / (dots - 1)));
    }
    return p.Finish();
}

Shape Phone() { return SpritePainter::Box({48, 48}, {17, 30}, 7); }

// The off picture uses grey ink and a red slash in place of the waves. The slash comes last, over
// a rim in the panel colour that separates it from the speaker.
eng::TexturePtr MakeSound(bool on) {
    SpritePainter p(on ? "Sprite.SoundOn" : "Sprite.SoundOff", 96);
    const Color ink = on ? Color::White() : Color::Hex(0xb8bcc8);
    // A speaker: the box and its cone, opening to the right.
    const Shape speaker = SpritePainter::Union(SpritePainter::Box({27, 48}, {8, 11}, 2),
                                               SpritePainter::Polygon({{31, 37}, {50, 20}, {50, 76}, {31, 59}}));
    p.Fill(speaker, ink);
    if (on) {
        // Two sound waves, the arcs of rings cut to the right of the cone.
        const Shape right = SpritePainter::Polygon({{54, 48}, {96, 6}, {96, 90}});
        for (float r : {14.0f, 26.0f})
            p.Fill(SpritePainter::Intersect(SpritePainter::Ring({50, 48}, r, 3), right), ink);
    } else {
        const Shape slash = SpritePainter::Capsule({22, 22}, {74, 74}, 5);
        p.Outline(slash, 3, Palette::UiPanel);
        p.Fill(slash, Palette::Red);
    }
    return p.Finish();
}

eng::TexturePtr MakeVibrate(bool on) {
    SpritePainter p(on ? "Sprite.VibrateOn" : "Sprite.VibrateOff", 96);
    const Color ink = on ? Color::White() : Color::Hex(0xb8bcc8);
    // The screen is cut out rather than painted, so whatever lies behind the sprite shows through
    // it.
    p.Fill(SpritePainter::Subtract(Phone(), SpritePainter::Box({48, 50}, {12, 21}, 2)), ink);
    p.Fill(SpritePainter::Circle({48, 24}, 3), ink);
    if (on) {
        // Shaking strokes on both sides.
        for (float side : {-1.0f, 1.0f})
            for (int k = 0; k < 2; ++k) {
                // The strokes stand 24 and 32 pixels from the middle, clear of the phone's
                // half-width of 17. The outer one runs from 34 to 62, the inner from 38 to 58.
                const float x = 48 + side * (24 + 8 * k);
                p.Fill(SpritePainter::Capsule({x, 38 - 4.0f * k}, {x, 58 + 4.0f * k}, 2.6f), ink);
            }
    } else {
        const Shape slash = SpritePainter::Capsule({22, 22}, {74, 74}, 5);
        p.Outline(slash, 3, Palette::UiPanel);
        p.Fill(slash, Palette::Red);
    }
    return p.Finish();
}

eng::TexturePtr MakeHome() {
    SpritePainter p("Sprite.Home", 96);
    const Shape roof = SpritePainter::Polygon({{14, 50}, {82, 50}, {48, 82}});
    const Shape walls = SpritePainter::Box({48, 34}, {24, 20}, 3);
    // The door reaches down to y = 13, one below the walls' foot at 14, so the cut opens through
    // the bottom edge and leaves no sill.
    const Shape door = SpritePainter::Box({48, 24}, {7, 11}, 2);
    p.Fill(SpritePainter::Subtract(SpritePainter::Union(roof, walls), door), Color::White());
    return p.Finish();
}

eng::TexturePtr MakeClock() {
    SpritePainter p("Sprite.Clock", 96);
    p.Fill(SpritePainter::Circle({48, 48}, 38), Color::White());
    p.Fill(SpritePainter::Ring({48, 48}, 30, 1.5f), Color::Hex(0xc9ccd6));
    p.Fill(SpritePainter::Capsule({48, 48}, {48, 72}, 4), kRim);
    p.Fill(SpritePainter::Capsule({48, 48}, {64, 40}, 4), kRim);
    // Painted last to cover the joint where the two hands meet.
    p.Fill(SpritePainter::Circle({48, 48}, 6), Palette::PipRed);
    return p.Finish();
}

eng::TexturePtr MakeVideo() {
    SpritePainter p("Sprite.Video", 96);
    p.Fill(SpritePainter::Ring({48, 48}, 38, 5), Color::White());
    // All three corners lie about 22 pixels from the ring's centre, so the triangle looks centred
    // although its box is off to the right; the ring's inner edge is at 33.
    p.Fill(SpritePainter::Polygon({{38, 28}, {70, 48}, {38, 68}}), Color::White());
    return p.Finish();
}

eng::TexturePtr MakePointer() {
    SpritePainter p("Sprite.Pointer", 64);
    // Head and shaft overlap by 4 pixels and are joined before the rim is drawn, so it runs round
    // the whole arrow with no line across the joint.
    const Shape arrow = SpritePainter::Union(SpritePainter::Polygon({{12, 30}, {52, 30}, {32, 6}}),
                                             SpritePainter::Box({32, 42}, {9, 16}, 3));
    p.Outline(arrow, 4, kRim);
    p.Fill(arrow, Color::White());
    return p.Finish();
}

}  // namespace

// Paints afresh on each call and caches nothing; RegisterAll keeps the result. The first member is
// the name used for lookup, while the name given to a maker belongs to the texture.
std::vector<SheetSprite> Paint() {
    return {
        {Coin, MakeCoin()},
        {Dice, MakeDice()},
        {Star, MakeStar()},
        {Glow, MakeGlow()},
        {Hand, MakeHand()},
        {Chest, MakeChest()},
        {BossRed, MakeBoss("Sprite.Boss_Red", Palette::Red)},
        {BossYellow, MakeBoss("Sprite.Boss_Yellow", Palette::Yellow)},
        {BossGreen, MakeBoss("Sprite.Boss_Green", Palette::Green)},
        {Stickman, MakeStickman()},
        {Spinner, MakeSpinner()},
        {VibrateOn, MakeVibrate(true)},
        {VibrateOff, MakeVibrate(false)},
        {SoundOn, MakeSound(true)},
        {SoundOff, MakeSound(false)},
        {Home, MakeHome()},
        {Clock, MakeClock()},
        {Video, MakeVideo()},
        {Pointer, MakePointer()},
    };
}

// Takes the sheet whole or not at all: no file, a failed read or one absent name each log their
// reason and return a full painted set. Extra sprites and a different order are accepted.
std::vector<SheetSprite> Load(std::string_view sheetPath) {
    const auto paintInstead = [&](const std::string& why) {
        eng::DevLog::Error(kTag, why + "; painting the sprites instead");
        return Paint();
    };
    const std::optional<eng::TextResource> file = eng::TextResources::Read(sheetPath);
    if (!file) return paintInstead(std::string(sheetPath) + ": no sprite sheet");
    std::string error;
    std::optional<std::vector<SheetSprite>> sheet = SpriteSheet::Read(file->text, error);
    if (!sheet) return paintInstead(file->name + ": " + error);
    // A sheet from before a sprite was added (or renamed) would leave that one blank.
    for (const char* name : kNames) {
        const bool found = std::any_of(sheet->begin(), sheet->end(), [&](const SheetSprite& s) { return s.name == name; });
        if (!found) return paintInstead(file->name + ": has no sprite \"" + name + "\"");
    }
    // Moves the vector out of the optional; returning *sheet plainly would copy it.
    return std::move(*sheet);
}

void RegisterAll(eng::Scene& scene) {
    auto& sprites = scene.System<eng::SpriteRegistry>();
    // Coin stands for the whole set, since the loop below adds it along with the others.
    if (sprites.Find(Coin)) return;
    // Read once per process and shared by every scene: the pictures never change.
    static const std::vector<SheetSprite> made = Load(SheetFile);
    for (const SheetSprite& s : made) sprites.Add(s.name, s.texture);
}

}  // namespace SpriteArt
