// Each screen's layout drawn on its own by the GLES backend (offscreen) on the phone shapes the
// game supports, left as pictures to look at, and checked to fit: every element that draws lies
// inside the screen on each of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ui/CanvasPainter.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/art/Palette.h"
#include "game/art/SpriteArt.h"
#include "game/progress/CoinObj.h"
#include "game/progress/ProgressLayoutKinds.h"
#include "tests/support/Fixture.h"

namespace {

class ShippedLayoutsPictureTest : public dl::test::Fixture {};

TEST_F(ShippedLayoutsPictureTest, EveryScreenFitsEveryPhoneShape) {
    struct Shape {
        int w, h;
    };
    for (const Shape shape : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1440, 3200}}) {
        for (const char* tag : {"UIStart", "UIPlay", "UIFinish", "UIFailed"}) {
            const std::string name = std::string(tag) + "_" + std::to_string(shape.w) + "x" + std::to_string(shape.h);
            SCOPED_TRACE(name);
            std::string error;
            // Drawn at half size: the layout scales with the screen, the picture stays small.
            auto platform = eng::SdlPlatform::Create({.width = shape.w / 2, .height = shape.h / 2}, error);
            ASSERT_TRUE(platform) << error;
            eng::Scene scene;
            auto& world = scene.System<eng::RenderWorld>();
            world.SetBackend(platform->MakeRenderBackend());
            world.SetScreenSize(platform->DrawableSize());
            eng::CanvasPainter::Install(scene);
            SpriteArt::RegisterAll(scene);
            CoinObj::Register(scene);
            ProgressLayoutKinds::EnsureRegistered();
            scene.CreateObject("Camera").AddComponent<eng::Camera>().SetBackgroundColor(Palette::Sky);
            eng::GameObject* canvas = eng::UILayout::Build(scene, "UI/UICanvas", nullptr);
            ASSERT_NE(canvas, nullptr);
            eng::GameObject* screen = eng::UILayout::Build(scene, std::string("UI/") + tag, canvas);
            ASSERT_NE(screen, nullptr);
            // Everything the screen can show at once, switched on (the items, the tips, the boss...).
            for (const char* part : {"StickmanBirthUpgrade", "UpgradeHide", "UpgradeGuide", "BirthCountUpgradeTip",
                                     "TimeInfo", "BossInfo"})
                if (eng::GameObject* o = screen->FindDescendant(part)) o->SetActive(true);
            scene.Tick(1.0f / 60);
            const eng::Vec2 px = scene.System<eng::CanvasSystem>().ScreenSize();
            scene.System<eng::CanvasSystem>().ForEachGraphic([&](eng::Graphic& g, const eng::Canvas&) {
                if (g.color.a <= 0.01f) return;
                if (auto* t = dynamic_cast<eng::Text*>(&g); t && t->text.empty()) return;
                const eng::UIRect r = g.Rect()->ScreenRect();
                const std::string& what = g.GetGameObject().Name();
                EXPECT_GE(r.min.x, -0.5f) << what;
                EXPECT_GE(r.min.y, -0.5f) << what;
                EXPECT_LE(r.Max().x, px.x + 0.5f) << what;
                EXPECT_LE(r.Max().y, px.y + 0.5f) << what;
            });
            std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
            EXPECT_TRUE(eng::SaveScreenshot(world.Backend(), std::string(DICELANE_TEST_OUTPUT_DIR) + "/layout_" + name + ".png",
                                            error))
                << error;
        }
    }
    EXPECT_FALSE(eng::DevLog::Contains("", eng::LogLevel::Error));
}

}  // namespace
