#include "game/obstacles/ObstacleArt.h"

#include "engine/render/MeshBuilder.h"
#include "game/art/Palette.h"

namespace ObstacleArt {

namespace {
using eng::Color;
// Fixed colours carry a tint mask of 0 so the shared prop material leaves them alone.
Color Fixed(Color c) {
    return c.WithAlpha(0);
}

// A white block with a cap of `cap` and a thin dark line under it, as the bound walls are drawn.
eng::MeshPtr Capped(const char* name, Color cap, Color band) {
    eng::MeshBuilder b(name);
    b.SetColor(Fixed(Palette::Wall));
    b.BevelBox({0, 0.39f, 0}, {1, 0.78f, 1}, 0.03f);
    b.SetColor(Fixed(band));
    b.Box({0, 0.795f, 0}, {1.01f, 0.03f, 1.01f});
    b.SetColor(Fixed(cap));
    b.BevelBox({0, 0.905f, 0}, {1.02f, 0.19f, 1.02f}, 0.03f);
    return b.Build();
}
}  // namespace

eng::MeshPtr Slider() {
    return Capped("ObstacleSlider", Palette::Blue, Palette::Pip);
}
eng::MeshPtr Lift() {
    return Capped("ObstacleLift", Palette::Yellow, Palette::Pip);
}
eng::MeshPtr Turner() {
    return Capped("ObstacleTurner", Palette::Red, Palette::Pip);
}
eng::MeshPtr Block() {
    return Capped("ObstacleBlock", Palette::WallTrim, Palette::WoodDark);
}

eng::MeshPtr Hub() {
    eng::MeshBuilder b("ObstacleHub");
    b.SetColor(Fixed(Palette::Pip));
    b.Cylinder({0, 0, 0}, 0.5f, 0.9f, 20, true);
    b.SetColor(Fixed(Palette::Wall));
    b.Cylinder({0, 0.9f, 0}, 0.5f, 0.1f, 20, true);
    return b.Build();
}

}  // namespace ObstacleArt
