// The lane camera: on every portrait phone shape from 9:16 to 9:21 the whole lane is on screen and
// its width fills the screen between the side margins; on a screen too wide for that, the length
// is what fits and nothing is cut off either. Checked through the camera's own projection.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/scene/assembly/GameScene.h"
#include "game/scene/assembly/LaneCamera.h"
#include "tests/support/Fixture.h"

namespace {

class LaneCameraTest : public dl::test::Fixture {
protected:
    struct Extent {
        float left = 1, right = 0, bottom = 1, top = 0;
    };
    Extent Seen(eng::Vec2 pixels) {
        game.Camera->SetPixelSize(pixels);
        game.CameraFit->Fit(pixels.x / pixels.y);
        Extent e;
        for (const eng::Vec3& p : game.CameraFit->FitPoints) {
            const eng::Vec3 v = game.Camera->WorldToViewportPoint(p);
            EXPECT_GT(v.z, 0) << "in front of the camera";
            e.left = std::min(e.left, v.x);
            e.right = std::max(e.right, v.x);
            e.bottom = std::min(e.bottom, v.y);
            e.top = std::max(e.top, v.y);
        }
        return e;
    }
    void SetUp() override {
        Fixture::SetUp();
        game = GameScene::Build(scene);
    }
    eng::Scene scene;
    GameScene game;
};

TEST_F(LaneCameraTest, PortraitPhonesShowTheWholeLaneEdgeToEdge) {
    const CameraTunables& c = game.Config.Camera;
    for (eng::Vec2 screen :
         {eng::Vec2(1080, 1920), eng::Vec2(1080, 2340), eng::Vec2(1080, 2400), eng::Vec2(1080, 2520)}) {
        SCOPED_TRACE(screen.y);
        const Extent e = Seen(screen);
        // The width fills the screen between the margins...
        EXPECT_NEAR(e.left, c.SideMargin, 0.002f);
        EXPECT_NEAR(e.right, 1 - c.SideMargin, 0.002f);
        // ...and the length fits between the bars.
        EXPECT_GE(e.bottom, c.BottomMargin - 0.002f);
        EXPECT_LE(e.top, 1 - c.TopMargin + 0.002f);
    }
}

TEST_F(LaneCameraTest, AScreenTooWideForTheLengthFitsTheLengthInstead) {
    const CameraTunables& c = game.Config.Camera;
    const Extent e = Seen({1920, 1080});
    EXPECT_GE(e.left, c.SideMargin - 0.002f);
    EXPECT_LE(e.right, 1 - c.SideMargin + 0.002f);
    EXPECT_GE(e.bottom, c.BottomMargin - 0.002f);
    EXPECT_LE(e.top, 1 - c.TopMargin + 0.002f);
    // One of the bars is reached: the length is what limits.
    EXPECT_TRUE(std::abs(e.bottom - c.BottomMargin) < 0.002f || std::abs(e.top - (1 - c.TopMargin)) < 0.002f);
    EXPECT_GT(e.left, c.SideMargin + 0.05f) << "the width no longer fills the screen";
}

TEST_F(LaneCameraTest, ARotatedOrResizedScreenIsRefittedBeforeTheFrameIsDrawn) {
    game.Camera->SetPixelSize({1080, 1920});
    scene.Tick(1 / 60.0f);
    const float tall = game.Camera->FieldOfView();
    game.Camera->SetPixelSize({1080, 2400});
    scene.Tick(1 / 60.0f);
    EXPECT_GT(game.Camera->FieldOfView(), tall) << "a taller screen sees more around the lane";
}

}  // namespace
