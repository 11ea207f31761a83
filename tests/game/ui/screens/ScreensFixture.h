#pragma once
// The four screens on the shipped layouts, with the panel manager, the input mask, the step runner
// and a camera over three anchor points for the upgrade items, in a 1080 × 1920 scene without the
// lane: the play controller skips the parts of the game it does not find.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/CoroutineMgr.h"
#include "game/flow/PlayManager.h"
#include "game/progress/GameUpgrade.h"
#include "game/progress/UpgradePositionMgr.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPrefabMgr.h"
#include "game/ui/screens/UIScreens.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace screenstest {

class ScreensFixture : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.System<eng::RenderWorld>().SetScreenSize({1080, 1920});
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
        scene.System<eng::EventSystem>();
        UIScreens::Install(scene);
        GameUpgrade::Instance().Init();
        eng::GameObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 12, -8});
        cam.GetTransform().LookAt({0, 0, 4});
        cam.AddComponent<eng::Camera>();
        canvas = eng::UILayout::Build(scene, "UI/UICanvas", nullptr);
        eng::UILayout::Build(scene, "UI/UIMask", canvas);
        UIPrefabMgr::Create(scene, nullptr, {"UI/UIStart", "UI/UIPlay", "UI/UIFinish", "UI/UIFailed"});
        scene.CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
        auto& anchors = scene.CreateObject("UpgradePositionMgr").AddComponent<UpgradePositionMgr>();
        auto point = [&](const char* name, eng::Vec3 at) {
            eng::GameObject& o = scene.CreateObject(name);
            o.GetTransform().SetPosition(at);
            return &o;
        };
        anchors.UpgradePositions = {{point("Dice", {-2, 0, 0.5f}), UpgradePositionType::DicePosition},
                                    {point("Stand0", {-2, 0, 2}), UpgradePositionType::PlayerBirth_0},
                                    {point("Stand1", {0, 0, 2}), UpgradePositionType::PlayerBirth_1},
                                    {point("Stand2", {2, 0, 2}), UpgradePositionType::PlayerBirth_2}};
        scene.CreateObject("UIManager")
            .AddComponent<UIManager>(UIManagerDef{.MultiTouchEnabled = false, .ShowPreUI = false, .Target2DCanvas = canvas});
    }

    template <class T>
    T& Screen(const char* tag) {
        return static_cast<T&>(*UIManager::UIs.at(tag));
    }
    // Where an element is on screen: the centre of its rectangle, in pixels.
    eng::Vec2 OnScreen(const eng::GameObject& o) {
        scene.System<eng::CanvasSystem>().SyncLayout();
        const eng::UIRect r = o.GetComponent<eng::RectTransform>()->ScreenRect();
        return r.Center();
    }
    // A finger down and up on the element, as a player taps it, and the frame that delivers it.
    void Tap(const eng::GameObject& o) {
        const eng::Vec2 at = OnScreen(o);
        uitest::Push(scene, 0, eng::PointerPhase::Down, at);
        uitest::Push(scene, 0, eng::PointerPhase::Up, at);
        Frame();
    }
    void Frame(float dt = 1.0f / 60) { scene.Tick(dt); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    PlayManager& Play() { return PlayManager::Instance(); }

    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
};

}  // namespace screenstest
