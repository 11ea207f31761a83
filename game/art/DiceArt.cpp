/*
 * Builds a die as a single mesh. MakeMesh lays down a bevelled box in the body colour, then takes
 * the six faces in turn, adding the style's decoration and then the pips from PipLayout. Positions
 * are given in face coordinates, and FaceDisc turns them into space through the face's normal, u
 * and v. Decorations are lifted by 0.001 and pips by 0.003, so the pips lie on top and neither
 * shares a plane with the face.
 */
#include "game/art/DiceArt.h"

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/art/Palette.h"

namespace DiceArt {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// In every entry of kFaces the cross product of u and v is the opposite of the normal. An entry
// that broke this would show its layout mirrored.
struct Face {
    Vec3 normal, u, v;  // u and v span the face as seen from outside
};

// In side order: +y, −y, +z, −z, +x, −x.
const Face kFaces[6] = {
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
};

// The colour onePip is for a face with a single pip; pipRadius is the size used when there are
// several, and MakeMesh enlarges it for a single one.
struct Style {
    Color body;
    Color pip;
    Color onePip;
    float pipRadius;
};

Style StyleColors(DieStyle s) {
    switch (s) {
        case DieStyle::Classic: return {Palette::DieWhite, Palette::Pip, Palette::PipRed, 0.085f};
        case DieStyle::Cow: return {Palette::DieWhite, Color::Hex(0xff7aa0), Color::Hex(0xff7aa0), 0.085f};
        case DieStyle::Pig: return {Color::Hex(0xffb3c6), Color::Hex(0x8a2c4c), Color::Hex(0x8a2c4c), 0.085f};
        case DieStyle::Sunflower: return {Color::Hex(0xffd84a), Color::Hex(0x5c3416), Color::Hex(0x5c3416), 0.085f};
        case DieStyle::Cactus: return {Color::Hex(0x4fbf62), Color::Hex(0xfff4cc), Color::Hex(0xff6f9c), 0.085f};
        case DieStyle::Lucky: return {Palette::Gold, Color::Hex(0xffffff), Color::Hex(0xffffff), 0.09f};
    }
    // Reached only by a value outside the enumerators, which then looks like Classic.
    return {Palette::DieWhite, Palette::Pip, Palette::PipRed, 0.085f};
}

// A flat disc lying on a face, lifted `lift` above it.
void FaceDisc(eng::MeshBuilder& b, const Face& f, Vec2 at, float radius, float lift, Color c, int segments = 20) {
    b.SetColor(c);
    // The face lies 0.5 from the centre. On the +y face, a position of (0.25, 0.25) with a lift of
    // 0.003 puts the disc at (0.25, 0.503, 0.25).
    b.Disc(f.normal * (0.5f + lift) + f.u * at.x + f.v * at.y, radius, f.normal, segments);
}

void Decorate(eng::MeshBuilder& b, DieStyle style, const Face& f, int value) {
    switch (style) {
        case DieStyle::Cow:
            // Black patches near the corners, under the pips.
            FaceDisc(b, f, {-0.3f, 0.31f}, 0.12f, 0.001f, Color::Hex(0x262626), 14);
            FaceDisc(b, f, {-0.2f, 0.36f}, 0.08f, 0.001f, Color::Hex(0x262626), 12);
            FaceDisc(b, f, {0.33f, -0.28f}, 0.1f, 0.001f, Color::Hex(0x262626), 14);
            break;
        case DieStyle::Pig:
            if (value == 1) FaceDisc(b, f, {0, 0}, 0.2f, 0.001f, Color::Hex(0xff8fab), 28);  // the snout
            break;
        case DieStyle::Sunflower:
            if (value == 1)
                for (int i = 0; i < 10; ++i) {
                    // 0.6283 is a tenth of a full turn in radians, so the ten petals are evenly
                    // spaced. Their inner ends reach to 0.095 from the middle and are covered by
                    // the single pip, whose radius is about 0.123.
                    float a = i * 0.6283f;
                    FaceDisc(b, f, {0.17f * std::cos(a), 0.17f * std::sin(a)}, 0.075f, 0.001f, Color::Hex(0xff9a1f), 12);
                }
            break;
        case DieStyle::Cactus:
            // Little spines around the edge.
            for (int i = 0; i < 8; ++i) {
                // t takes the values -0.36, -0.12, 0.12 and 0.36 twice. The first four spines line
                // the edge at v = 0.4, the other four the edge at u = 0.4.
                float t = -0.36f + 0.24f * (i % 4);
                Vec2 at = i < 4 ? Vec2(t, 0.4f) : Vec2(0.4f, -t);
                FaceDisc(b, f, at, 0.018f, 0.001f, Color::Hex(0x2f7d3c), 6);
            }
            break;
        case DieStyle::Lucky:
            if (value == 1) FaceDisc(b, f, {0, 0}, 0.2f, 0.001f, Palette::GoldDark, 5);  // a pentagon badge
            break;
        case DieStyle::Classic: break;
    }
}

}  // namespace

// Writes only the entries it counts and leaves the rest of `out` as they were. MakeMesh reuses one
// array for all six faces, so it must read no further than the returned count.
int PipLayout(int value, std::array<Vec2, 9>& out) {
    const float d = 0.25f;
    int n = 0;
    auto add = [&](float x, float y) { out[static_cast<size_t>(n++)] = {x, y}; };
    switch (value) {
        case 1: add(0, 0); break;
        case 2: add(-d, -d); add(d, d); break;
        case 3: add(-d, -d); add(0, 0); add(d, d); break;
        case 4: add(-d, -d); add(d, d); add(-d, d); add(d, -d); break;
        case 5: add(-d, -d); add(d, d); add(-d, d); add(d, -d); add(0, 0); break;
        case 6: add(-d, -d); add(-d, 0); add(-d, d); add(d, -d); add(d, 0); add(d, d); break;
        // Zero and negative values add nothing and leave the face blank, while 7 and 12 both show
        // nine pips.
        default:
            // Values beyond six (a kit may carry them) show as a 3 × 3 block, all nine.
            if (value > 6)
                for (int i = 0; i < 9; ++i) add(-d + d * (i % 3), -d + d * (i / 3));
            break;
    }
    return n;
}

// The match is exact and case-sensitive, so a name with a suffix added falls through to Classic.
DieStyle StyleFor(std::string_view name) {
    if (name == "AnimalDice_Cow") return DieStyle::Cow;
    if (name == "AnimalDice_Pig") return DieStyle::Pig;
    if (name == "PlantDice_Sunflower") return DieStyle::Sunflower;
    if (name == "PlantDice_Cactus") return DieStyle::Cactus;
    if (name == "LuckyDice") return DieStyle::Lucky;
    return DieStyle::Classic;
}

eng::MeshPtr MakeMesh(const std::array<int, 6>& values, DieStyle style) {
    const Style s = StyleColors(style);
    eng::MeshBuilder b("Die");
    b.SetColor(s.body);
    b.BevelBox({0, 0, 0}, {1, 1, 1}, 0.1f);
    std::array<Vec2, 9> pips{};
    for (int i = 0; i < 6; ++i) {
        const Face& f = kFaces[i];
        Decorate(b, style, f, values[static_cast<size_t>(i)]);
        const int n = PipLayout(values[static_cast<size_t>(i)], pips);
        const bool single = n == 1;
        for (int k = 0; k < n; ++k) {
            // The loop runs once for a single pip, so both nostrils are drawn in that one pass and
            // the usual round pip is skipped.
            if (style == DieStyle::Pig && single) {
                // The snout's nostrils stand for the one pip.
                FaceDisc(b, f, {-0.065f, 0}, 0.045f, 0.003f, s.pip, 12);
                FaceDisc(b, f, {0.065f, 0}, 0.045f, 0.003f, s.pip, 12);
                continue;
            }
            // A single pip is drawn larger: 0.085 becomes about 0.123.
            const float r = single ? s.pipRadius * 1.45f : s.pipRadius;
            FaceDisc(b, f, pips[static_cast<size_t>(k)], r, 0.003f, single ? s.onePip : s.pip);
        }
    }
    return b.Build();
}

}  // namespace DiceArt
