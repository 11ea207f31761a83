/*
 * Builds the lane's props as meshes from simple solids and flat shapes. Each maker fills its own
 * MeshBuilder and returns what Build gives, so calls share no state. The builder keeps its current
 * colour and transform, so the order of calls matters: a colour or turn applies to the parts added
 * after it. Fixed gives a part alpha 0, and parts left plain white take the material colour.
 */
#include "game/art/PropArt.h"

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/art/Palette.h"

namespace PropArt {

namespace {
using eng::Color;
using eng::Vec3;
// Fixed colours carry a tint mask of 0 so a material colour leaves them alone.
Color Fixed(Color c) { return c.WithAlpha(0); }
}  // namespace

eng::MeshPtr GroundTile(bool dark) {
    eng::MeshBuilder b(dark ? "GroundTileDark" : "GroundTileLight");
    b.SetColor(Fixed(dark ? Palette::GroundDark : Palette::GroundLight));
    // Full size, so no gap between tiles lets the water show through; the bevel marks the joints.
    b.BevelBox({0, -0.15f, 0}, {1.0f, 0.3f, 1.0f}, 0.035f);
    return b.Build();
}

eng::MeshPtr Wall() {
    eng::MeshBuilder b("Wall");
    b.SetColor(Fixed(Palette::Wall));
    b.Box({0, 0.4f, 0}, {1, 0.8f, 1});
    // The body ends at y = 0.8 and the cap spans 0.8 to 1.0; its depth of 1.04 overhangs the body
    // by 0.02 at front and back.
    b.SetColor(Fixed(Palette::WallTrim));
    b.Box({0, 0.9f, 0}, {1.0f, 0.2f, 1.04f});
    return b.Build();
}

eng::MeshPtr SpawnStand() {
    eng::MeshBuilder b("SpawnStand");
    b.SetColor(Fixed(Color::Hex(0xffffff)));
    b.Cylinder({0, 0, 0}, 0.62f, 0.08f, 32, true);
    b.SetColor(Color::White());  // takes the stand colour
    b.Ring({0, 0.085f, 0}, 0.42f, 0.58f, {0, 1, 0}, 40);
    // The arch: two posts and a rounded bar.
    for (float x : {-0.5f, 0.5f}) {
        b.Cylinder({x, 0.08f, 0.35f}, 0.07f, 1.05f, 12, true);
        // The ball at the arch's corner is fixed white, so the tint colour must be set again after
        // it for the next post and the bar.
        b.SetColor(Fixed(Color::Hex(0xffffff)));
        b.Sphere({x, 1.16f, 0.35f}, 0.1f, 12, 8);
        b.SetColor(Color::White());
    }
    b.Capsule({-0.5f, 1.16f, 0.35f}, {0.5f, 1.16f, 0.35f}, 0.075f, 12, 2);
    return b.Build();
}

eng::MeshPtr Chest() {
    eng::MeshBuilder b("Chest");
    b.SetColor(Fixed(Palette::Wood));
    b.BevelBox({0, 0.3f, 0}, {1.0f, 0.6f, 0.7f}, 0.04f);
    b.SetColor(Fixed(Palette::WoodDark));
    b.BevelBox({0, 0.72f, 0}, {1.02f, 0.26f, 0.72f}, 0.08f);
    // The bands are 0.74 deep against the lid's 0.72, so they stand 0.01 proud and don't flicker
    // against the wood.
    b.SetColor(Fixed(Palette::Gold));
    for (float x : {-0.32f, 0.32f}) b.Box({x, 0.45f, 0}, {0.09f, 0.92f, 0.74f});
    b.Box({0, 0.6f, 0}, {1.04f, 0.05f, 0.74f});
    b.SetColor(Fixed(Palette::GoldDark));
    b.BevelBox({0, 0.55f, -0.37f}, {0.18f, 0.22f, 0.06f}, 0.02f);
    return b.Build();
}

eng::MeshPtr Coin() {
    eng::MeshBuilder b("Coin");
    // Stand the cylinder up on its edge: its axis along z.
    b.SetTransform(glm::mat4_cast(eng::AngleAxis(90, {1, 0, 0})));
    b.SetColor(Fixed(Palette::GoldDark));
    b.Cylinder({0, -0.06f, 0}, 0.5f, 0.12f, 28, true);
    b.SetColor(Fixed(Palette::Gold));
    b.Cylinder({0, -0.075f, 0}, 0.38f, 0.15f, 28, true);
    // The star discs are placed straight in z, so the turn must be undone first. They sit at
    // ±0.078, just clear of the gold face at ±0.075.
    b.ResetTransform();
    b.SetColor(Fixed(Color::Hex(0xfff0a0)));
    // A star on both faces.
    for (float side : {-1.0f, 1.0f}) b.Disc({0, 0, side * 0.078f}, 0.16f, {0, 0, side}, 5);
    return b.Build();
}

eng::MeshPtr BloodBar() {
    eng::MeshBuilder b("BloodBar");
    b.SetColor(Color::White());
    b.Quad({0, 0, 0}, {1, 0.14f});
    return b.Build();
}

eng::MeshPtr BloodBarFrame() {
    eng::MeshBuilder b("BloodBarFrame");
    b.SetColor(Fixed(Palette::BloodBack));
    // Bar and frame share a centre; z = 0.005 puts the frame behind, with an even border of 0.03.
    b.Quad({0, 0, 0.005f}, {1.06f, 0.2f});
    return b.Build();
}

eng::MeshPtr LandingMarker() {
    eng::MeshBuilder b("LandingMarker");
    b.SetColor(Color::White());
    b.Ring({0, 0.03f, 0}, 0.36f, 0.5f, {0, 1, 0}, 40);
    b.Disc({0, 0.03f, 0}, 0.12f, {0, 1, 0}, 20);
    return b.Build();
}

eng::MeshPtr ProgressRing() {
    eng::MeshBuilder b("ProgressRing");
    b.SetColor(Color::White());
    b.Ring({0, 0.02f, 0}, 0.4f, 0.5f, {0, 1, 0}, 48);
    return b.Build();
}

eng::MeshPtr Water(float size) {
    eng::MeshBuilder b("Water");
    b.SetColor(Fixed(Palette::Water));
    // The quarter turn about x lays the upright quad flat, facing up.
    b.SetTransform(glm::mat4_cast(eng::AngleAxis(90, {1, 0, 0})));
    b.Quad({0, 0, 0}, {size, size});
    return b.Build();
}

}  // namespace PropArt
