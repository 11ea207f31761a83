/*
 * Builds the die mesh with one builder: first the bevelled body, then the pips of the six faces as
 * small flat discs in the second colour. Each face gets a normal and two axes across it, which
 * carry the flat pip places into space.
 */
#include "game/dice/DiceModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/MeshBuilder.h"

namespace DiceModel {
namespace {

// Pip places on a face, in its own (u, v) square of side 1 around the centre.
void PipPlaces(int value, eng::Vec2* out, int& count) {
    // Pip centres lie at -0.25, 0 or 0.25. With the disc radius of 0.085 used below, the closest
    // neighbours on a six keep a gap of 0.25 - 0.17 = 0.08.
    constexpr float k = 0.25f;
    const eng::Vec2 c{0, 0}, tl{-k, k}, tr{k, k}, bl{-k, -k}, br{k, -k}, ml{-k, 0}, mr{k, 0};
    count = 0;
    auto add = [&](eng::Vec2 p) { out[count++] = p; };
    // The clamp leaves only 6 for the default branch and keeps the count between 1 and 6, which
    // fits the caller's array of six places.
    switch (std::clamp(value, 1, 6)) {
        case 1:
            add(c);
            break;
        case 2:
            add(tl);
            add(br);
            break;
        case 3:
            add(tl);
            add(c);
            add(br);
            break;
        case 4:
            add(tl);
            add(tr);
            add(bl);
            add(br);
            break;
        case 5:
            add(tl);
            add(tr);
            add(c);
            add(bl);
            add(br);
            break;
        default:
            add(tl);
            add(tr);
            add(ml);
            add(mr);
            add(bl);
            add(br);
            break;
    }
}

}  // namespace

eng::MeshPtr Build(std::string name, const std::array<int, 6>& values, eng::Color body, eng::Color pips) {
    static const eng::Vec3 kNormals[6] = {{0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                          {0, 0, -1}, {1, 0, 0},  {-1, 0, 0}};
    eng::MeshBuilder b(std::move(name));
    b.SetColor(body);
    b.BevelBox({0, 0, 0}, {1, 1, 1}, 0.08f);
    b.SetColor(pips);
    for (int f = 0; f < 6; ++f) {
        const eng::Vec3 n = kNormals[f];
        // Two axes across the face.
        const eng::Vec3 u = std::abs(n.y) > 0.5f ? eng::Vec3(1, 0, 0) : eng::Vec3(0, 1, 0);
        // u must not be parallel to n, or this product would be zero; that is why the top and
        // bottom faces take x and the others y. For +y, u is (1, 0, 0) and v becomes (0, 0, -1).
        const eng::Vec3 v = glm::cross(n, u);
        eng::Vec2 places[6];
        int count = 0;
        PipPlaces(values[static_cast<size_t>(f)], places, count);
        // The cube's face lies at 0.5, so 0.502 lifts the pips just clear of it and the two
        // surfaces do not fight for the same depth.
        for (int i = 0; i < count; ++i) b.Disc(n * 0.502f + u * places[i].x + v * places[i].y, 0.085f, n, 10);
    }
    return b.Build();
}

}  // namespace DiceModel
