#pragma once
// The screens in the game's own scene, headless at 1080 × 1920: the lane, the crowd, the thrower
// and the panels as the game puts them together, the start screen up after the first frame, and a
// finger that taps elements through the scene's pointer input.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ui/UIManager.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace screenstest {

class InGameFixture : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.System<eng::RenderWorld>().SetScreenSize({1080, 1920});
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
    }
    // Builds the game on the saved game as the test has set it, and runs its first frame.
    void Build() {
        game = GameScene::Build(scene);
        Frame();
    }
    template <class T>
    T& Screen(const char* tag) {
        return static_cast<T&>(*UIManager::UIs.at(tag));
    }
    // A finger down and up on the middle of the element, and the frame that delivers it.
    void Tap(const eng::GameObject& o) {
        ASSERT_TRUE(o.ActiveInHierarchy()) << o.Name() << " is not shown";
        scene.System<eng::CanvasSystem>().SyncLayout();
        const eng::Vec2 at = o.GetComponent<eng::RectTransform>()->ScreenRect().Center();
        uitest::Push(scene, 0, eng::PointerPhase::Down, at);
        uitest::Push(scene, 0, eng::PointerPhase::Up, at);
        Frame();
    }
    void Frame() { scene.Tick(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    PlayManager& Play() { return PlayManager::Instance(); }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

    eng::Scene scene{1};
    GameScene game;
};

}  // namespace screenstest
