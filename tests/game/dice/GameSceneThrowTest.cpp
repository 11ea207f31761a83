// A throw in the game's own scene, as a person makes it: finger events on the screen, through the
// canvas and the event system, a die on the real physics, and the stickmen it becomes.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/CanvasSystem.h"
#include "game/dice/DicePathTip.h"
#include "game/dice/DiceThrowControl.h"
#include "game/flow/PlayManager.h"
#include "game/scene/SceneMgr.h"
#include "game/scene/assembly/GameScene.h"
#include "game/stickman/StickmanCreator.h"
#include "game/stickman/StickmanInfo.h"
#include "tests/support/Fixture.h"

namespace {

using eng::PointerPhase;
using eng::Vec2;

class GameSceneThrowTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // A phone's screen: 1080 × 2340 pixels, one canvas unit a pixel.
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 2340});
        game = GameScene::Build(scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1 / 60.0f);
    }
    void Finger(PointerPhase phase, Vec2 pixel) {
        scene.System<eng::PointerInput>().Push({.id = 0, .phase = phase, .position = pixel});
        Frames(1);
    }
    // The player units in play now.
    std::vector<const StickmanInfo*> PlayersInPlay() const {
        std::vector<const StickmanInfo*> out;
        for (const StickmanInfo* s : StickmanCreator::Instance()->StickmanInfos())
            if (s->IsUsing && s->StickmanType == StickmanType::Player) out.push_back(s);
        return out;
    }
    eng::Scene scene{5};
    GameScene game;
};

TEST_F(GameSceneThrowTest, AFingerStartsTheLevelAndItsDieBecomesThatManyStickmen) {
    Frames(1);  // the start-up sets up the saved level: a die in hand, waiting to start
    PlayManager& play = PlayManager::Instance();
    DiceThrowControl& c = *game.Thrower.Control;
    ASSERT_EQ(play.GameState(), GameState::WaitingToStart);
    ASSERT_TRUE(c.EnableThrowDice());
    int face = 0;
    eng::Vec3 rest{0};
    std::vector<const StickmanInfo*> before;  // in play at the end of the frame before
    std::vector<const StickmanInfo*> made;    // brought into play with the result
    c.RollWatch = [&](const GameDice&, int v, eng::Vec3 p) {
        face = v;
        rest = p;
        for (const StickmanInfo* s : PlayersInPlay())
            if (std::find(before.begin(), before.end(), s) == before.end()) made.push_back(s);
    };
    // A thumb stroke up the middle of the screen, 450 units: strength 0.45, straight up the lane.
    Finger(PointerPhase::Down, {540, 700});
    Finger(PointerPhase::Move, {540, 730});
    Finger(PointerPhase::Move, {540, 1150});
    EXPECT_TRUE(game.Thrower.Path->EnableUpdatePath) << "the path shows while the finger is down";
    EXPECT_TRUE(game.Thrower.Marker->ActiveSelf());
    Frames(3);
    EXPECT_EQ(play.GameState(), GameState::Playing) << "the first drag started the level";
    const eng::Vec3 marker =
        SceneMgr::Instance->WorldPosition2ScenePosition(game.Thrower.Marker->GetTransform().Position());
    // 0.45 × 15 units/s for 0.8511 s from the hand at z = -5.6.
    EXPECT_NEAR(marker.z, -5.6f + 5.745f, 0.01f);
    EXPECT_NEAR(marker.x, 0, 0.01f);
    Finger(PointerPhase::Up, {540, 1150});
    EXPECT_FALSE(c.EnableThrowDice()) << "thrown";

    for (int i = 0; i < 6 * 60 && face == 0; ++i) {
        before = PlayersInPlay();
        Frames(1);
    }
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    EXPECT_LT(glm::distance(rest, marker), 2.5f) << "it came to rest near the marker";
    EXPECT_EQ(static_cast<int>(made.size()), face) << "a face of " << face << " becomes that many stickmen";
    for (const StickmanInfo* s : made) {
        EXPECT_EQ(s->StickmanId, "Stickman_x1.5");
        EXPECT_EQ(s->StickmanColor, "Blue");
        const eng::Vec3 p = SceneMgr::Instance->WorldPosition2ScenePosition(s->GetTransform().Position());
        EXPECT_LT(glm::distance(p, rest), 1.5f) << "in formation where the die rests";
    }
}

}  // namespace
