// The phone's life cycle in the game's own scene, through real SDL events pushed into SDL's queue
// and read by the SDL platform in the game loop, as on a phone: the back button from the play
// screen to the start screen and from there out of the game; the background (or a minimised
// window) stops the game and its sound hook and coming back goes on without a catch-up burst.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScreenShown.h"

namespace {

class PhoneLifeCycleTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        platform = eng::SdlPlatform::Create(
            {.width = 270, .height = 480, .highDpi = false, .vsync = false, .msaaSamples = 0, .allowOffscreen = true},
            error);
        ASSERT_TRUE(platform) << error;
        auto& world = scene.System<eng::RenderWorld>();
        world.SetBackend(platform->MakeRenderBackend());
        world.SetScreenSize(platform->DrawableSize());
        scene.System<eng::CanvasSystem>().SetScreenSize(platform->DrawableSize());
        GameScene::Build(scene);
        loop = std::make_unique<eng::GameLoop>(*platform, scene);
        loop->SetScreenSizeListener([this](eng::Vec2 size) { scene.System<eng::CanvasSystem>().SetScreenSize(size); });
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        loop.reset();
        platform.reset();
        Fixture::TearDown();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) loop->Step();
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        e.type = SDL_KEYUP;
        Push(e);
    }
    void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 1;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
        loop->Step();
    }
    // A finger's drag up the lane from low on the screen, as a player starts a level.
    void StartALevel() {
        Steps(10);
        ASSERT_TRUE(dl::test::ScreenShown("UIStart"));
        Finger(SDL_FINGERDOWN, 0.5f, 0.8f);
        Finger(SDL_FINGERMOTION, 0.5f, 0.77f);
        Finger(SDL_FINGERMOTION, 0.5f, 0.6f);
        for (int i = 0; i < 120 && PlayManager::Instance().GameState() != GameState::Playing; ++i) loop->Step();
        Finger(SDL_FINGERUP, 0.5f, 0.6f);
        ASSERT_EQ(PlayManager::Instance().GameState(), GameState::Playing) << "the drag started no level";
        ASSERT_TRUE(dl::test::ScreenShown("UIPlay"));
    }

    std::unique_ptr<eng::SdlPlatform> platform;
    eng::Scene scene{1};
    std::unique_ptr<eng::GameLoop> loop;
};

TEST_F(PhoneLifeCycleTest, BackGoesFromPlayToTheStartScreenAndFromThereOutOfTheGame) {
    for (SDL_Keycode key : {SDLK_AC_BACK, SDLK_ESCAPE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        StartALevel();
        Key(key);
        Steps(2);
        EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
        EXPECT_FALSE(dl::test::ScreenShown("UIPlay"));
        EXPECT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart) << "the level is set up again";
        EXPECT_FALSE(platform->QuitRequested()) << "one press goes back one screen only";
    }
    Key(SDLK_AC_BACK);
    Steps(2);
    EXPECT_TRUE(platform->QuitRequested()) << "back on the start screen leaves the game";
}

TEST_F(PhoneLifeCycleTest, APressWhileNoScreenAnswersItIsNotKeptForLater) {
    StartALevel();
    // The play screen's press goes back; a second press in the same frame is dropped with the
    // frame, not saved to close the game from the start screen later.
    Key(SDLK_AC_BACK);
    Key(SDLK_AC_BACK);
    Steps(5);
    EXPECT_TRUE(dl::test::ScreenShown("UIStart"));
    EXPECT_FALSE(platform->QuitRequested());
}

struct AwayCase {
    const char* name;
    SDL_Event leave, back;
};

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(PhoneLifeCycleTest, AwayTheGameStandsStillWithItsSoundAndComesBackWithoutABurst) {
    const AwayCase cases[] = {
        {"background", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
    };
    std::vector<bool> heard;
    platform->AddPausedListener([&](bool paused) { heard.push_back(paused); });
    StartALevel();
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        const int frames = scene.GetTime().frameCount;
        const auto time = scene.GetTime().time;
        Push(c.leave);
        Steps(5);
        EXPECT_EQ(heard, std::vector<bool>{true}) << "the sound hook hears the game go";
        EXPECT_EQ(scene.GetTime().frameCount, frames) << "nothing ticks while away";
        EXPECT_EQ(scene.GetTime().time, time);
        SDL_Delay(250);  // away for longer than any frame may last
        Push(c.back);
        loop->Step();
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        EXPECT_EQ(scene.GetTime().frameCount, frames + 1);
        // One ordinary frame, not the time away (a frame is clamped to a tenth of a second, so the
        // clamp alone would show here as 0.1).
        EXPECT_LT(scene.GetTime().time - time, 0.05f);
        EXPECT_EQ(PlayManager::Instance().GameState(), GameState::Playing) << "the level goes on";
    }
}

}  // namespace
