/*
 * Checks a hint in which a hand swings between two marks, and the anchors that turn world objects
 * into canvas positions. The fixture builds a canvas with a hidden guide; the first test shows and
 * hides it, steps the scene by sixtieths of a second, and reads the hand's position, the saved
 * flag and the number of running tweens. The second test reuses the canvas, adds a camera, and
 * compares where anchored objects land on it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "game/progress/UpgradeGuide.h"
#include "game/progress/UpgradePositionMgr.h"
#include "game/ui/ToolManager.h"
#include "game/ui/UIManager.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

class UpgradeGuideTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        eng::GameObject& canvas = uitest::MakeCanvas(scene);
        guideObj = &scene.CreateObject("UpgradeGuide", &canvas);
        // The guide stays inactive while its component is added and its marks are set, so Show()
        // is what first activates it.
        guideObj->SetActive(false);
        auto mark = [&](const char* name, eng::Vec3 at) {
            eng::GameObject& o = scene.CreateObject(name, guideObj);
            o.GetTransform().SetLocalPosition(at);
            return &o.GetTransform();
        };
        guide = &guideObj->AddComponent<UpgradeGuide>();
        guide->HandTrf = mark("Hand", {0, 0, 0});
        guide->StartTrf = mark("Start", {0, 0, 0});
        // The end mark is 40 to the right and 40 below the start, so x alone tells how far along
        // the swing the hand is.
        guide->EndTrf = mark("End", {40, -40, 0});
    }
    eng::Scene scene;
    eng::GameObject* guideObj = nullptr;
    UpgradeGuide* guide = nullptr;
};

TEST_F(UpgradeGuideTest, TheHandSwingsWhileShownAndRestartsOnlyWhenShownAfresh) {
    EXPECT_FALSE(eng::Settings::Current().HasKey("UpgradeGuideShowed"));
    guide->Show();
    EXPECT_TRUE(guideObj->ActiveSelf());
    EXPECT_EQ(eng::Settings::Current().GetInt("UpgradeGuideShowed", 0), 1);
    // Out in 0.35 s, back in 0.35 s: at 0.35 s the hand is at the end mark, at 0.7 s back.
    float furthest = 0;
    // 21 ticks of 1/60 s make 0.35 s. The largest x is kept because the hand may already have
    // turned back by the last tick.
    for (int i = 0; i < 21; ++i) {
        scene.Tick(1.0f / 60);
        furthest = std::max(furthest, guide->HandTrf->LocalPosition().x);
    }
    EXPECT_NEAR(furthest, 40, 1.0f);
    for (int i = 0; i < 21; ++i) scene.Tick(1.0f / 60);
    EXPECT_NEAR(guide->HandTrf->LocalPosition().x, 0, 1.5f);

    // Leaves the hand in mid-swing, so a restart by the next Show() would be seen as a jump in x.
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60);
    const float x = guide->HandTrf->LocalPosition().x;
    // The flag is set back to 0 so that the check below proves the second Show() wrote it again.
    eng::Settings::Current().SetInt("UpgradeGuideShowed", 0);
    guide->Show();  // already shown: the swing goes on where it is
    EXPECT_EQ(guide->HandTrf->LocalPosition().x, x);
    EXPECT_EQ(eng::Settings::Current().GetInt("UpgradeGuideShowed", 0), 1) << "written each time";
    // A second Show() must not start a second loop beside the first.
    EXPECT_EQ(scene.Tweens().ActiveCount(), 1);

    guide->Hide();
    // Hide() lets the running loop reach its end, and 60 ticks are 1 s, longer than a full swing
    // of 0.7 s.
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0) << "the loop ends at its next turn";
    guide->Show();
    EXPECT_EQ(guide->HandTrf->LocalPosition(), eng::Vec3(0)) << "shown afresh: from the start mark";
    EXPECT_EQ(scene.Tweens().ActiveCount(), 1);
}

// Anchors: the first of a type wins; a type without an anchor is the canvas's centre.
TEST_F(UpgradeGuideTest, AnchorsGiveWhereTheirObjectShowsOnTheCanvas) {
    scene.System<eng::RenderWorld>().SetScreenSize({1080, 1920});
    eng::GameObject& camObj = scene.CreateObject("Camera");
    // The camera looks at the origin, where "Centre" stands, so that object must come out at the
    // middle of the canvas, (0, 0).
    camObj.GetTransform().SetPosition({0, 10, -10});
    camObj.GetTransform().LookAt({0, 0, 0});
    camObj.AddComponent<eng::Camera>();
    eng::GameObject& canvas = *scene.Find("Canvas");
    UIManager::Canvas = &canvas;
    eng::GameObject& centre = scene.CreateObject("Centre");
    eng::GameObject& left = scene.CreateObject("Left");
    left.GetTransform().SetPosition({-2, 0, 0});
    auto& mgr = scene.CreateObject("Anchors").AddComponent<UpgradePositionMgr>();
    EXPECT_EQ(UpgradePositionMgr::Instance(), &mgr);
    // Two anchors share PlayerBirth_0. "Left" is listed first, so x must be negative; taking the
    // second would give about 0.
    mgr.UpgradePositions = {{&left, UpgradePositionType::PlayerBirth_0},
                            {&centre, UpgradePositionType::PlayerBirth_0},
                            {&centre, UpgradePositionType::DicePosition}};
    const eng::Vec3 l = mgr.GetUIPositionByType(UpgradePositionType::PlayerBirth_0);
    const eng::Vec3 c = mgr.GetUIPositionByType(UpgradePositionType::DicePosition);
    EXPECT_NEAR(c.x, 0, 1e-2f);
    EXPECT_NEAR(c.y, 0, 1e-2f);
    EXPECT_LT(l.x, -50) << "the first anchor of the type, to the left";
    EXPECT_EQ(l.z, 0);
    EXPECT_EQ(mgr.GetUIPositionByType(UpgradePositionType::PlayerBirth_2), eng::Vec3(0));
    // Only the object moves, from -2 to 2. The anchor list is untouched, yet the sign of x has to
    // change.
    left.GetTransform().SetPosition({2, 0, 0});
    EXPECT_GT(mgr.GetUIPositionByType(UpgradePositionType::PlayerBirth_0).x, 50) << "worked out anew each time";
}

}  // namespace
