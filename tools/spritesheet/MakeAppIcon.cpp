// Paints the app's launcher icon with the game's own sprite painter, at build time, once for each
// screen density Android asks for (dicelane-make-app-icon RES_FOLDER writes
// RES_FOLDER/mipmap-<density>/ic_launcher.png): the player's die showing five on a rounded tile of
// the player's blue, drawn at each size rather than scaled, so every density is sharp.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Screenshot.h"
#include "game/art/Palette.h"
#include "game/art/SpritePainter.h"

namespace {

struct Density {
    const char* name;
    int size;  // pixels: 48 dp at that density
};
constexpr Density kDensities[] = {{"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}};

eng::TexturePtr PaintIcon(int n) {
    const float s = static_cast<float>(n);
    SpritePainter p("AppIcon", n);
    const eng::Vec2 centre{s / 2, s / 2};
    p.FillVertical(SpritePainter::Box(centre, {s * 0.47f, s * 0.47f}, s * 0.2f), Palette::Blue,
                   eng::Color::Hex(0x6fb6ff), 0, s);
    const auto die = SpritePainter::Box(centre, {s * 0.27f, s * 0.27f}, s * 0.07f);
    p.Outline(die, s * 0.025f, Palette::Pip);
    p.Fill(die, Palette::DieWhite);
    const float o = s * 0.14f, r = s * 0.045f;
    const eng::Vec2 pips[] = {{-o, -o}, {o, o}, {-o, o}, {o, -o}};
    for (const eng::Vec2& pip : pips) p.Fill(SpritePainter::Circle(centre + pip, r), Palette::Pip);
    p.Fill(SpritePainter::Circle(centre, r), Palette::PipRed);
    return p.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dicelane-make-app-icon RES_FOLDER\n", stderr);
        return 2;
    }
    for (const Density& d : kDensities) {
        const eng::TexturePtr icon = PaintIcon(d.size);
        // The painter's rows run bottom first; a PNG's top first.
        std::string rgba(static_cast<size_t>(d.size) * d.size * 4, '\0');
        const size_t row = static_cast<size_t>(d.size) * 4;
        for (int y = 0; y < d.size; ++y)
            std::copy_n(icon->Data() + static_cast<size_t>(d.size - 1 - y) * row, row, rgba.data() + y * row);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (std::string("mipmap-") + d.name);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (!eng::WritePng((folder / "ic_launcher.png").string(), d.size, d.size, rgba, error)) {
            std::fprintf(stderr, "dicelane-make-app-icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
