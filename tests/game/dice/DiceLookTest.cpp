// The dice drawn by the GLES backend under SDL's offscreen driver: each template shows its body
// look and, on the side that is up, the pips of that side's value. Leaves dice_look.png to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "game/dice/DiceTemplates.h"
#include "tests/support/Fixture.h"

namespace {

class DiceLookTest : public dl::test::Fixture {};

TEST_F(DiceLookTest, EachDieIsDrawnWithTheValueOnTop) {
    std::string error;
    auto platform = eng::SdlPlatform::Create({.width = 480, .height = 320, .msaaSamples = 0}, error);
    ASSERT_TRUE(platform) << "no offscreen GL: " << error;
    {
        eng::Scene scene;
        auto& world = scene.System<eng::RenderWorld>();
        world.SetBackend(platform->MakeRenderBackend());
        DiceTemplates::Register(scene.GetTemplates());
        auto& camObj = scene.CreateObject("Camera");
        camObj.GetTransform().SetPosition({0, 6, 0.01f});
        camObj.GetTransform().LookAt({0, 0, 0});
        auto& camera = camObj.AddComponent<eng::Camera>();
        camera.SetBackgroundColor(eng::Color::Hex(0x101010));
        const char* names[] = {"PlayerDice",          "AnimalDice_Cow",   "AnimalDice_Pig",
                               "PlantDice_Sunflower", "PlantDice_Cactus", "LuckyDice"};
        for (int i = 0; i < 6; ++i) {
            eng::GameObject* die = scene.Instantiate(names[i]);
            ASSERT_NE(die, nullptr);
            die->GetTransform().SetPosition({-2.5f + i * 1.0f, 0.25f, 0});
        }
        world.SetScreenSize(platform->DrawableSize());
        scene.Tick(1.0f / 60);
        std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
        EXPECT_TRUE(eng::SaveScreenshot(world.Backend(),
                                        std::string(DICELANE_TEST_OUTPUT_DIR) + "/dice_look.png", error))
            << error;

        int w = 0, h = 0;
        std::string rgba;
        ASSERT_TRUE(world.Backend().ReadPixels(w, h, rgba));
        auto pixel = [&](eng::Vec3 p) {
            const eng::Vec3 s = camera.WorldToScreenPoint(p);
            const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
            const auto* c =
                reinterpret_cast<const uint8_t*>(&rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4]);
            return eng::Vec3(c[0], c[1], c[2]) / 255.0f;
        };
        auto differs = [](eng::Vec3 a, eng::Vec3 b) {
            const eng::Vec3 d = glm::abs(a - b);
            return std::max({d.x, d.y, d.z});
        };
        for (int i = 0; i < 6; ++i) {
            const eng::Vec3 top = pixel({-2.5f + i * 1.0f, 0.5f, 0});
            EXPECT_GT(differs(top, eng::Vec3(0x10) / 255.0f), 0.1f)
                << names[i] << " is drawn where it stands";
        }
        // The player's die has 1 up: a pip in the middle of the top, plain face towards a corner.
        EXPECT_GT(differs(pixel({-2.5f, 0.5f, 0}), pixel({-2.5f + 0.19f, 0.5f, 0.19f})), 0.25f);
        // The lucky die has 6 up: two rows of pips and none in the middle.
        EXPECT_LT(differs(pixel({2.5f, 0.5f, 0}), pixel({2.5f + 0.19f, 0.5f, 0.19f})), 0.12f);
    }
    platform.reset();
}

}  // namespace
