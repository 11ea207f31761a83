// The UI sprites on a canvas, drawn by the GLES backend (offscreen): the sheet to look at when
// changing them, plus a check that each is registered, drawn in its box and not empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/ui/CanvasPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Palette.h"
#include "game/art/SpriteArt.h"
#include "tests/support/Fixture.h"

namespace {

class SpriteSheetTest : public dl::test::Fixture {};

// Lays the sprites out in a grid, draws one frame, then reads the picture back and counts the
// pixels in each box that differ from the panel colour. Both loops use the same index, so names,
// canvas children and boxes must stay in step.
TEST_F(SpriteSheetTest, EverySpriteDrawsInItsBox) {
    const std::vector<const char*> names = {
        SpriteArt::Coin,     SpriteArt::Dice,       SpriteArt::Star,      SpriteArt::Glow,       SpriteArt::Hand,
        SpriteArt::Chest,    SpriteArt::BossRed,    SpriteArt::BossYellow, SpriteArt::BossGreen, SpriteArt::Stickman,
        SpriteArt::Spinner,  SpriteArt::VibrateOn,  SpriteArt::VibrateOff, SpriteArt::Home,      SpriteArt::Clock,
        SpriteArt::Video,    SpriteArt::Pointer};
    std::string error;
    // Kept in a local declared before the scene, so that it outlives the backend it makes for the
    // scene's render world.
    auto platform = eng::SdlPlatform::Create({.width = 1080, .height = 1080}, error);
    ASSERT_TRUE(platform) << error;
    eng::Scene scene;
    auto& world = scene.System<eng::RenderWorld>();
    world.SetBackend(platform->MakeRenderBackend());
    world.SetScreenSize(platform->DrawableSize());
    eng::CanvasPainter::Install(scene);
    // Registration has to come before the lookups in the loop below.
    SpriteArt::RegisterAll(scene);
    auto& cam = scene.CreateObject("Camera").AddComponent<eng::Camera>();
    cam.SetBackgroundColor(Palette::UiPanel);

    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    const int columns = 5;
    const float cell = 200;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NE(scene.System<eng::SpriteRegistry>().Find(names[i]), nullptr);
        auto& o = scene.CreateObject(names[i], &canvas);
        auto& rect = o.AddComponent<eng::RectTransform>();
        // Anchoring both corners to the top left makes positions count from there, with y negative
        // going down.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetSizeDelta({cell - 24, cell - 24});
        // The index runs along a row and then down. For i = 7 the column is 2 and the row 1, which
        // gives (540, -340). The boxes are 24 smaller than the cell, so neighbours do not touch
        // and one sprite cannot count for another.
        rect.SetAnchoredPosition({140 + cell * static_cast<float>(i % columns), -(140 + cell * static_cast<float>(i / columns))});
        auto& image = o.AddComponent<eng::Image>();
        image.sprite = names[i];
    }
    scene.Tick(1.0f / 60);
    int w = 0, h = 0;
    std::string rgba;
    ASSERT_TRUE(world.Backend().ReadPixels(w, h, rgba));
    ASSERT_EQ(w, 1080);
    // Something other than the background inside each box.
    const uint8_t bg[3] = {eng::Color::Byte(Palette::UiPanel.r), eng::Color::Byte(Palette::UiPanel.g),
                           eng::Color::Byte(Palette::UiPanel.b)};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Child i belongs to names[i] because the images were created in that order and are the
        // canvas's only children. Another child added before them would shift the pairing.
        const eng::UIRect box = canvas.GetTransform().GetChild(static_cast<int>(i)).GetGameObject().GetComponent<eng::RectTransform>()->ScreenRect();
        int changed = 0, samples = 0;
        // Samples from 0.1 to about 0.9 of the box in steps of 0.05, leaving out the edges, where
        // a sprite is often transparent.
        for (float fy = 0.1f; fy < 0.95f; fy += 0.05f)
            for (float fx = 0.1f; fx < 0.95f; fx += 0.05f) {
                const int x = static_cast<int>(box.min.x + box.size.x * fx);
                // The box counts y from the bottom, so in a picture 1080 high y = 100 is read from
                // row 979.
                const int y = h - 1 - static_cast<int>(box.min.y + box.size.y * fy);  // rows top first
                const auto* p = reinterpret_cast<const uint8_t*>(&rgba[(static_cast<size_t>(y) * w + x) * 4]);
                ++samples;
                // The differences of the three channels are added, so being off by 10 in each
                // makes 30 and still counts as background. This leaves room for rounding.
                if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 30) ++changed;
            }
        // With 17 x 17 = 289 samples the limit is 28, so at least 29 must differ. The bar is low
        // because thin icons leave much of their box empty.
        EXPECT_GT(changed, samples / 10) << "the sprite draws something";
    }
    std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
    EXPECT_TRUE(eng::SaveScreenshot(world.Backend(), std::string(DICELANE_TEST_OUTPUT_DIR) + "/sprite_sheet.png", error))
        << error;
}

}  // namespace
