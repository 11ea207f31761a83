// The game scene as a player sees it in the window: drawn by the GLES backend under SDL's offscreen
// driver, it renders the lane and the screens in few draw calls, each side's units show their
// team's colour where they stand, the start hint's glyphs are drawn over the screen, and a click
// goes SDL event → platform → UI event system → the start screen's vibration switch. Long stretches
// of play before a picture is read are not drawn: software GL makes drawing most of a frame's cost.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/EnemyAi.h"
#include "game/ai/EnemyBirth.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/PlayerAi.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/bot/GameBot.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/UIStart.h"
#include "tests/support/Fixture.h"
#include "tests/game/ui/screens/PausableBackend.h"
#include "tests/support/ScreenShown.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

class GameSceneLookTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        platform = eng::SdlPlatform::Create({.width = 540,
                                             .height = 960,
                                             .highDpi = false,
                                             .vsync = false,
                                             .msaaSamples = 0,
                                             .allowOffscreen = true},
                                            error);
        ASSERT_TRUE(platform) << error;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        scene = std::make_unique<eng::Scene>(1);
        auto& world = scene->System<eng::RenderWorld>();
        auto pausable = std::make_unique<screenstest::PausableBackend>(platform->MakeRenderBackend());
        backend = pausable.get();
        world.SetBackend(std::move(pausable));
        world.SetScreenSize(platform->DrawableSize());
        scene->System<eng::CanvasSystem>().SetScreenSize(platform->DrawableSize());
        game = GameScene::Build(*scene);
    }
    void TearDown() override {
        scene.reset();
        platform.reset();
        Fixture::TearDown();
    }
    // Frames of 1/60 s as the window runs them: the platform's events first, then the tick.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform->PumpEvents(*scene);
            scene->Tick(1.0f / 60);
            platform->Present();
        }
    }
    void Read() { ASSERT_TRUE(scene->System<eng::RenderWorld>().Backend().ReadPixels(w, h, rgba)); }
    // The pixel at a screen point, pixels from the bottom-left.
    Color At(Vec2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
        const auto* px =
            reinterpret_cast<const uint8_t*>(&rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4]);
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }
    void Save(const std::string& name) {
        std::string error;
        std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
        EXPECT_TRUE(eng::SaveScreenshot(scene->System<eng::RenderWorld>().Backend(),
                                        std::string(DICELANE_TEST_OUTPUT_DIR) + "/" + name, error))
            << error;
    }
    eng::UIRect ScreenRect(const eng::GameObject& o) {
        scene->System<eng::CanvasSystem>().SyncLayout();
        return o.GetComponent<eng::RectTransform>()->ScreenRect();
    }
    void Click(Vec2 screen) {
        // Window points have their origin at the top-left.
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(screen.x);
        e.button.y = static_cast<int>(static_cast<float>(h) - screen.y);
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    }
    // The unit's chest, half way up its figure, on screen.
    Vec2 Chest(const eng::GameObject& unit) const {
        const float height = unit.GetTransform().LossyScale().y;
        const Vec3 s =
            game.Camera->WorldToScreenPoint(unit.GetTransform().Position() + Vec3(0, 0.58f * height, 0));
        return {s.x, s.y};
    }
    // Whether a drawn colour reads as the team colour of that name.
    static bool LooksLike(const std::string& team, Color c) {
        if (team == "Red") return c.r > 0.6f && c.g < 0.45f && c.b < 0.45f;
        if (team == "Green") return c.g > 0.55f && c.r < 0.45f && c.b < 0.5f;
        if (team == "Blue") return c.b > 0.65f && c.r < 0.4f;
        if (team == "Yellow") return c.r > 0.65f && c.g > 0.5f && c.b < 0.35f;
        ADD_FAILURE() << "no team colour \"" << team << "\"";
        return false;
    }

    std::unique_ptr<eng::SdlPlatform> platform;
    std::unique_ptr<eng::Scene> scene;
    screenstest::PausableBackend* backend = nullptr;
    GameScene game;
    int w = 0, h = 0;
    std::string rgba;
};

TEST_F(GameSceneLookTest, TheLaneAndTheScreensRenderInFewDrawCalls) {
    GameBot::Add(*scene);
    backend->drawing = false;
    Frames(598);  // ten seconds of a fight, both sides on the lane; its last two frames drawn
    backend->drawing = true;
    Frames(2);
    Read();
    Save("game_scene_fight.png");
    const auto stats = scene->System<eng::RenderWorld>().Stats();
    EXPECT_GT(stats.instances, 100);  // tiles, walls, stands, props, units, dice
    EXPECT_GT(stats.quads2D, 5);      // the play screen
    // Instanced: far fewer calls than things drawn.
    EXPECT_LT(stats.drawCalls, 40);
}

TEST_F(GameSceneLookTest, EachSidesUnitsShowTheirTeamsColourWhereTheyStand) {
    GameBot::Add(*scene);
    EnemyQueueMgr* enemies = EnemyQueueMgr::Instance();
    PlayerQueueMgr* players = PlayerQueueMgr::Instance();
    ASSERT_TRUE(enemies && players && EnemyBirth::Instance());
    int frames = 0;
    backend->drawing = false;
    for (; frames < 1200 && (enemies->ExistCount() < 3 || players->ExistCount() < 3); ++frames) Frames(1);
    ASSERT_GE(enemies->ExistCount(), 3) << "after " << frames << " frames";
    ASSERT_GE(players->ExistCount(), 3) << "after " << frames << " frames";
    backend->drawing = true;
    Frames(1);
    Read();
    Save("game_scene_colours.png");
    // A unit may stand behind another of its own side, never behind one of the other: most of each
    // side's units show their colour at their chest.
    auto count = [&](const std::string& team, const auto& units) {
        int shown = 0;
        for (const auto* ai : units)
            if (LooksLike(team, At(Chest(ai->GetGameObject())))) ++shown;
        return shown;
    };
    const std::vector<EnemyAi*> enemyUnits = enemies->GetExitsEnemy();
    const std::vector<PlayerAi*> playerUnits = players->GetExitsPlayer();
    const std::string enemyTeam = EnemyBirth::Instance()->EnemyColor();
    EXPECT_GT(count("Blue", playerUnits) * 2, static_cast<int>(playerUnits.size()));
    EXPECT_GT(count(enemyTeam, enemyUnits) * 2, static_cast<int>(enemyUnits.size())) << enemyTeam;
}

TEST_F(GameSceneLookTest, TheStartHintsGlyphsAreDrawnOverTheScreen) {
    Frames(20);
    ASSERT_TRUE(dl::test::ScreenShown("UIStart"));
    eng::Text* hint = nullptr;
    scene->System<eng::CanvasSystem>().ForEachGraphic([&](eng::Graphic& g, const eng::Canvas&) {
        if (auto* t = dynamic_cast<eng::Text*>(&g); t && t->text == "Drag up to throw") hint = t;
    });
    ASSERT_NE(hint, nullptr) << "the start screen's hint";
    const eng::UIRect r = ScreenRect(hint->GetGameObject());
    // Pixels inside the hint's box that differ from the last picture: the hint is light over a
    // light lane, so its ink shows as what changes when its text goes.
    std::string before;
    auto changed = [&] {
        int n = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.Max().y); ++y)
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.Max().x); ++x) {
                const Color now = At({static_cast<float>(x), static_cast<float>(y)});
                std::swap(rgba, before);
                const Color then = At({static_cast<float>(x), static_cast<float>(y)});
                std::swap(rgba, before);
                if (std::abs(now.r - then.r) + std::abs(now.g - then.g) + std::abs(now.b - then.b) > 0.3f)
                    ++n;
            }
        return n;
    };
    Read();
    before = rgba;
    Frames(1);
    Read();
    const int unchangedText = changed();
    before = rgba;
    hint->text = "";
    Frames(1);
    Read();
    const int textGone = changed();
    Save("game_scene_no_hint.png");
    EXPECT_GT(textGone, 300);  // a line of text at the hint's size is hundreds of pixels of ink
    EXPECT_LT(unchangedText, textGone / 10);
}

TEST_F(GameSceneLookTest, AClickGoesThroughThePlatformToTheVibrationSwitch) {
    Frames(20);
    ASSERT_TRUE(dl::test::ScreenShown("UIStart"));
    auto& start = static_cast<UIStart&>(*UIManager::UIs.at("UIStart"));
    Read();
    const bool enabledBefore = start.VibrateEnable->ActiveInHierarchy();
    ASSERT_NE(enabledBefore, start.VibrateDisable->ActiveInHierarchy()) << "one of the two shows";
    const Vec2 button = ScreenRect(*start.VibrateBtn).Center();
    Click(button);
    Frames(2);
    EXPECT_NE(start.VibrateEnable->ActiveInHierarchy(), enabledBefore);
    EXPECT_NE(start.VibrateDisable->ActiveInHierarchy(), !enabledBefore);
    // A click well away from it, on the lane above the screen's buttons, switches nothing.
    Click({button.x, button.y - 300});
    Frames(2);
    EXPECT_NE(start.VibrateEnable->ActiveInHierarchy(), enabledBefore);
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart) << "a click is not a drag";
}

}  // namespace
