// The SDL platform with real SDL events: mouse and touch become one-finger pointer events with
// the origin at the bottom-left; the app life cycle suspends and resumes; resize and quit.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/GameLoop.h"
#include "engine/core/PointerEvent.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/TextInput.h"
#include "tests/support/Fixture.h"

namespace {

using eng::PointerPhase;

// Drives the SDL platform through SDL's own event queue: the helpers push hand-made events, Pump
// lets the platform translate them into the scene's pointer and text input, and the tests read the
// result there. The loop tests push the same way but let GameLoop::Step do the pumping. Every test
// gets a fresh platform and scene, and events left over from opening the window are dropped first,
// so a test can count exactly what it pushed.
class SdlPlatformTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        // The 200 by 400 size is what the positions in the tests are worked out from.
        platform = eng::SdlPlatform::Create({.width = 200, .height = 400, .msaaSamples = 0}, error);
        ASSERT_TRUE(platform) << error;
        // Pumping first brings what the system still holds into SDL's queue; a flush alone would
        // miss it and it would turn up among the test's own events.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // window-shown and the like
        // Found through the current GL context, so this has to come after Create. The platform
        // owns the window; the pointer is only borrowed.
        window = SDL_GL_GetCurrentWindow();
    }
    void TearDown() override {
        // Closed here by hand so that it goes before the base fixture is torn down; the scene is a
        // member and lives until the fixture itself is destroyed.
        platform.reset();
        Fixture::TearDown();
    }
    // SDL_Event is a union: motion and button events keep their position in different members, so
    // the type decides which one is filled. Coordinates are window pixels from the top-left.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
            e.motion.windowID = SDL_GetWindowID(window);
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
            e.button.windowID = SDL_GetWindowID(window);
        }
        SDL_PushEvent(&e);
    }
    // Here x and y are fractions of the window from 0 to 1, with y counted from the top, as SDL
    // gives them for touches.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    // Returns the scene's own list, not a copy: the next Pump empties and refills it, so read the
    // events before pumping again.
    const std::vector<eng::PointerEvent>& Pump() {
        scene.System<eng::PointerInput>().OnRender();  // start from an empty frame
        scene.System<eng::TextInput>().OnRender();
        platform->PumpEvents(scene);
        return scene.System<eng::PointerInput>().Events();
    }

    std::unique_ptr<eng::SdlPlatform> platform;
    SDL_Window* window = nullptr;
    eng::Scene scene;
};

TEST_F(SdlPlatformTest, AMouseDragIsATouchWithTheOriginAtTheBottomLeft) {
    ASSERT_EQ(platform->DrawableSize(), eng::Vec2(200, 400));
    Mouse(SDL_MOUSEMOTION, 5, 5);                    // hovering: no pointer event
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 30);
    Mouse(SDL_MOUSEMOTION, 25, 100);
    Mouse(SDL_MOUSEBUTTONDOWN, 25, 100, SDL_BUTTON_RIGHT);  // other buttons do nothing
    Mouse(SDL_MOUSEBUTTONUP, 25, 120);
    const auto& events = Pump();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    // A pixel stands for its centre and y is flipped: row 30 from the top has its centre at 30.5,
    // which is 400 - 30.5 = 369.5 from the bottom.
    EXPECT_EQ(events[0].position, eng::Vec2(20.5f, 400 - 30.5f));
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    EXPECT_EQ(events[1].position, eng::Vec2(25.5f, 400 - 100.5f));
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_FALSE(scene.System<eng::PointerInput>().IsDown());
}

TEST_F(SdlPlatformTest, TouchesAreOneFingerAndTheirMouseEchoesAreIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    // It lies at the same place as the touch, 0.25 * 200 = 50 and 0.75 * 400 = 300, and only the
    // mouse id tells it from a real click. Let through, it would add a second Down.
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // SDL's echo of the touch
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);          // a second finger
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    const auto& events = Pump();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].id, 0);
    // x is 0.25 * 200 = 50 and y is (1 - 0.75) * 400 = 100. Touches get no half-pixel shift,
    // unlike the mouse.
    EXPECT_EQ(events[0].position, eng::Vec2(50, 100));  // normalised y 0.75 from the top
    EXPECT_EQ(events[1].position, eng::Vec2(100, 200));
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_EQ(events[2].position, eng::Vec2(100, 300));
}

TEST_F(SdlPlatformTest, WithMultiTouchWantedEveryFingerKeepsItsOwnPressUntilItsUp) {
    scene.System<eng::PointerInput>().SetMultiTouchWanted(true);
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);            // the second finger goes first
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);        // the first is still down and moving
    Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 7, 0.6f, 0.6f);        // after its Up: nothing
    const auto& events = Pump();
    struct Expect {
        int id;
        PointerPhase phase;
    };
    // Six events go in and five come out. Finger 8 lifting must not end the press of finger 7,
    // whose Move and Up still follow under its own id.
    const Expect expected[] = {{7, PointerPhase::Down}, {8, PointerPhase::Down}, {8, PointerPhase::Up},
                               {7, PointerPhase::Move}, {7, PointerPhase::Up}};
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].id, expected[i].id) << i;
        EXPECT_EQ(events[i].phase, expected[i].phase) << i;
    }
}

TEST_F(SdlPlatformTest, AFingerKeepsTheIdOfItsDownWhenTheMultiTouchWishChanges) {
    auto& input = scene.System<eng::PointerInput>();
    struct Step {
        bool multiTouch;        // the wish at this frame's events
        Uint32 type;
        SDL_FingerID finger;
        PointerPhase phase;     // what comes out, with this id
        int id;
    } steps[] = {
        // Down before the wish is known (the first frame), lifted after it.
        {false, SDL_FINGERDOWN, 7, PointerPhase::Down, 0},
        {true, SDL_FINGERMOTION, 7, PointerPhase::Move, 0},
        {true, SDL_FINGERDOWN, 8, PointerPhase::Down, 8},
        {true, SDL_FINGERUP, 7, PointerPhase::Up, 0},
        // Down with the wish, lifted without it.
        {false, SDL_FINGERMOTION, 8, PointerPhase::Move, 8},
        {false, SDL_FINGERUP, 8, PointerPhase::Up, 8},
        // Nothing is left held: the next tap is the one finger again.
        {false, SDL_FINGERDOWN, 9, PointerPhase::Down, 0},
        {false, SDL_FINGERUP, 9, PointerPhase::Up, 0},
    };
    // Each step has a Pump of its own, with the wish set before it, so the wish can change while a
    // finger is down. The id must come from the finger's Down: finger 7 stays 0 after the wish is
    // turned on, and finger 8 stays 8 after it is turned off.
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        input.SetMultiTouchWanted(steps[i].multiTouch);
        Finger(steps[i].type, steps[i].finger, 0.5f, 0.5f);
        const auto& events = Pump();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, steps[i].phase);
        EXPECT_EQ(events[0].id, steps[i].id);
    }
    EXPECT_FALSE(input.IsDown());
}

TEST_F(SdlPlatformTest, TypedTextArrivesOnlyWhileTextEntryIsWantedAndInTheOrderTyped) {
    auto& text = scene.System<eng::TextInput>();
    // The text is copied into the event's fixed array, cut if too long and always ended with a
    // null, so the caller's string need not outlive the call.
    auto type = [&](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        SDL_PushEvent(&e);
    };
    auto key = [&](SDL_Keycode sym) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = sym;
        SDL_PushEvent(&k);
    };
    // Nobody wants text yet, so neither the letter nor the key may leave an edit behind.
    type("x");
    key(SDLK_BACKSPACE);
    Pump();
    EXPECT_TRUE(text.Edits().empty());
    text.SetWanted(true);
    Pump();  // turns text entry on
    type("c");
    type("a");
    key(SDLK_BACKSPACE);
    // The last two bytes are one character in UTF-8; they must come out together and unchanged.
    type("t\xc3\xa9");
    key(SDLK_RETURN);
    Pump();
    const auto& edits = text.Edits();
    ASSERT_EQ(edits.size(), 4u);
    // Five events make four edits: "c" and "a" join, while the Backspace between them and the next
    // text starts a new run. Joining across the key would lose what it was meant to delete.
    EXPECT_EQ(text.Text(edits[0]), "ca");  // text typed in a row is one run
    EXPECT_TRUE(edits[1].isKey);
    EXPECT_EQ(edits[1].key, eng::TextKey::Backspace);
    EXPECT_EQ(text.Text(edits[2]), "t\xc3\xa9");
    EXPECT_TRUE(edits[3].isKey);
    EXPECT_EQ(edits[3].key, eng::TextKey::Submit);
    text.OnRender();
    EXPECT_TRUE(text.Edits().empty());
}

TEST_F(SdlPlatformTest, BackgroundSuspendsTheLoopAndForegroundResumesIt) {
    std::vector<eng::LifecycleEvent> heard;
    platform->SetLifecycleListener([&](eng::LifecycleEvent e) { heard.push_back(e); });
    eng::GameLoop loop(*platform, scene);
    loop.Step();
    Push(SDL_APP_WILLENTERBACKGROUND);
    loop.Step();
    EXPECT_TRUE(platform->Suspended());
    loop.Step();
    // Two steps have passed since the first frame, the one that took in the background event and
    // one after it, and neither counted a frame.
    EXPECT_EQ(scene.GetTime().frameCount, 1);
    Push(SDL_APP_DIDENTERFOREGROUND);
    loop.Step();
    EXPECT_FALSE(platform->Suspended());
    // The step that reads the foreground event already runs a frame; no extra step is needed to
    // get going again.
    EXPECT_EQ(scene.GetTime().frameCount, 2);
    EXPECT_FALSE(platform->TakeContextReset());  // the desktop context survived
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], eng::LifecycleEvent::EnteringBackground);
    EXPECT_EQ(heard[1], eng::LifecycleEvent::EnteredForeground);
    // The first frame after resuming is a normal one, not the whole time away.
    EXPECT_LT(scene.GetTime().unscaledDeltaTime, 0.1f);
}

TEST_F(SdlPlatformTest, QuitEndsTheLoop) {
    eng::GameLoop loop(*platform, scene);
    EXPECT_TRUE(loop.Step());
    Push(SDL_QUIT);
    // The step that meets the quit event reports it at once, not the one after.
    EXPECT_FALSE(loop.Step());
    EXPECT_TRUE(platform->QuitRequested());
}

TEST_F(SdlPlatformTest, AResizedWindowReportsItsNewDrawableSize) {
    eng::GameLoop loop(*platform, scene);
    std::vector<eng::Vec2> sizes;
    loop.SetScreenSizeListener([&](eng::Vec2 s) { sizes.push_back(s); });
    // This first step announces the starting size, so the resize is the second entry in the list.
    loop.Step();
    SDL_SetWindowSize(window, 300, 500);
    loop.Step();
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1], eng::Vec2(300, 500));
    EXPECT_EQ(platform->WindowSize(), eng::Vec2(300, 500));
    EXPECT_FLOAT_EQ(platform->PixelScale(), 1.0f);
}

TEST(SdlPlatformNoDisplay, CreateFailsWithAMessageInsteadOfCrashing) {
    // A video driver that does not exist stands for a machine without a display.
    const char* old = SDL_getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from SDL_getenv may no longer hold after the variable is set.
    std::string saved = old ? old : "";
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto platform = eng::SdlPlatform::Create({}, error);
    // Put back before the checks, as the environment is shared by every test in the process.
    SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_EQ(platform, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

TEST(SdlPlatformNoDisplay, FallingBackToOffscreenUnaskedIsNoDisplayUnlessAllowed) {
    // With a display at hand SDL could open a real window, and there would be no fallback to look
    // at.
    if (SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "this machine has a display";
    const char* old = SDL_getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    SDL_setenv("SDL_VIDEODRIVER", "", 1);  // nobody asked for a driver
    std::string error;
    auto invisible = eng::SdlPlatform::Create({}, error);
    EXPECT_EQ(invisible, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    // Does nothing when Create failed as expected; had it succeeded, this closes that platform
    // before the next one is opened.
    invisible.reset();
    std::string screenshotError;
    auto screenshots = eng::SdlPlatform::Create({.allowOffscreen = true}, screenshotError);
    // Only the outcome is kept, so the platform can be closed and the variable put back before the
    // check.
    const bool opened = screenshots != nullptr;
    screenshots.reset();
    SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_TRUE(opened) << screenshotError;
}

}  // namespace
