#include <gtest/gtest.h>

#include <cstdio>

#include "game/bot/BotFinger.h"
#include "game/bot/BotThrower.h"
#include "game/bot/GameBot.h"
#include "game/dice/DicePathTip.h"
#include "game/dice/DiceThrowControl.h"
#include "game/dice/GameDice.h"
#include "game/flow/PlayManager.h"
#include "game/scene/SceneMgr.h"
#include "game/scene/assembly/GameScene.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;

class BotThrowerTest : public dl::test::Fixture {};

// The scene's dice hand loaded and taking strokes, in play.
DiceThrowControl& ReadyHand(ThrowScene& t) {
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.EnableUpdate = true;
    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    return c;
}

// The bot never calls the thrower: its finger goes through the pointer input and the event system.
TEST_F(BotThrowerTest, ThrowsAtItsTargetThroughThePlayArea) {
    ThrowScene t(5);
    DiceThrowControl& c = ReadyHand(t);
    c.CacheSpace = 1.5f;
    BotThrower& bot = t.Scene().CreateObject("Bot").AddComponent<BotThrower>();
    const eng::Vec3 target{1.5f, 0, -8};  // 7 up the lane from the hand, a little right
    bot.Target = [&](eng::Vec3& p) {
        p = target;
        return true;
    };
    t.Frames(20 * 60);
    EXPECT_GE(bot.Throws(), 8);
    EXPECT_GE(bot.Results(), bot.Throws() - 2) << "at most the last dice still rolling";
    EXPECT_EQ(bot.ReloadTimeouts(), 0);
    EXPECT_LT(bot.MeanPredictionError(), 2.0f);
    std::printf("mean marker-to-rest %.2f over %d\n", bot.MeanPredictionError(), bot.Results());
    int faces = 0;
    for (int v = 1; v <= 6; ++v) faces += bot.Faces()[static_cast<size_t>(v)];
    EXPECT_EQ(faces, bot.Results());
}

// A level won while the bot waits for its next die: the hand is put away, and the bot stops waiting
// rather than timing out on a reload that never comes.
TEST_F(BotThrowerTest, ALevelEndedIsNotAReloadTimeout) {
    ThrowScene t(5);
    DiceThrowControl& c = ReadyHand(t);
    BotThrower& bot = t.Scene().CreateObject("Bot").AddComponent<BotThrower>();
    for (int f = 0; f < 10 * 60 && bot.Throws() == 0; ++f) t.Frames(1);
    ASSERT_EQ(bot.Throws(), 1);
    PlayManager::Instance().SetGameStateForTest(GameState::Completed);
    c.Stop();
    t.Frames(static_cast<int>((bot.ReloadTimeout + 2) * 60));
    EXPECT_EQ(bot.ReloadTimeouts(), 0);
    EXPECT_EQ(bot.Throws(), 1) << "no stroke after the level ended";
}

// A dice hand taken away while its last die still rolls: the die comes to rest without reporting to
// it (the sanitizer build catches a report to a freed hand).
TEST_F(BotThrowerTest, AHandTakenAwayHearsNoMoreRolls) {
    ThrowScene t(5);
    DiceThrowControl& c = ReadyHand(t);
    eng::GameObject& hand = t.Scene().CreateObject("Bot");
    BotThrower& bot = hand.AddComponent<BotThrower>();
    GameDice* thrown = nullptr;
    for (int f = 0; f < 10 * 60 && bot.Throws() == 0; ++f) {
        thrown = c.CurControlDice;
        t.Frames(1);
    }
    ASSERT_EQ(bot.Throws(), 1);
    ASSERT_NE(thrown, nullptr);
    ASSERT_TRUE(thrown->GetGameObject().ActiveSelf()) << "the die is out";
    ASSERT_TRUE(c.RollWatch);
    t.Scene().Destroy(hand);
    t.Frames(1);
    EXPECT_FALSE(c.RollWatch);
    // The die lands and settles, and the thrower, still there, puts it away as after any roll.
    for (int f = 0; f < 10 * 60 && thrown->GetGameObject().ActiveSelf(); ++f) t.Frames(1);
    EXPECT_FALSE(thrown->GetGameObject().ActiveSelf()) << "the die was not put away in 10 s";
    EXPECT_TRUE(c.ThrowEnded());
}

// The thrower taken away and a new one put in its place while the bot plays: the bot lets go of
// the old one (the sanitizer build catches a touch of it) and throws with the new one.
TEST_F(BotThrowerTest, AThrowerReplacedIsFoundAfresh) {
    ThrowScene t(5);
    ReadyHand(t);
    BotThrower& bot = t.Scene().CreateObject("Bot").AddComponent<BotThrower>();
    for (int f = 0; f < 10 * 60 && bot.Throws() == 0; ++f) t.Frames(1);
    ASSERT_EQ(bot.Throws(), 1);

    t.Scene().Destroy(*t.thrower.Root);
    t.Scene().Destroy(*t.thrower.Aim);
    t.Scene().Destroy(*t.canvas);
    t.Frames(2);
    eng::GameObject& canvas = t.Scene().CreateObject("Canvas2");
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::GraphicRaycaster>();
    DiceThrowerAssembly again =
        DiceThrowerAssembly::Build(t.Scene(), DiceThrowerDef{.Hand = t.dice.thrower, .Canvas = &canvas});
    again.Control->Init();
    again.Control->EnableUpdate = true;
    for (int f = 0; f < 15 * 60 && bot.Throws() < 2; ++f) t.Frames(1);
    EXPECT_EQ(bot.Throws(), 2);
    EXPECT_TRUE(again.Control->RollWatch);
}

TEST_F(BotThrowerTest, AimsAtTheEnemyNearestTheDefeatLine) {
    crowd_test::CrowdScene s;
    eng::Vec3 p;
    EXPECT_FALSE(BotThrower::NearestEnemy(p)) << "no enemy, no target";
    s.Enemies({2, 0, 12}, 3);
    s.Enemies({-1, 0, 4}, 1);
    s.Enemies({0, 0, 9}, 5);
    s.Frames(1);
    ASSERT_TRUE(BotThrower::NearestEnemy(p));
    EXPECT_NEAR(p.x, -1, 0.3f);
    EXPECT_NEAR(p.z, 4, 0.3f);
}

// `dicelane --bot --screenshot aim.png --frames 42` is taken while the bot's first stroke holds:
// the path and the marker are up. The bot's timing, not the machine's, decides the frame.
TEST_F(BotThrowerTest, TheFirstStrokeIsHeldAroundFrame42) {
    eng::Scene scene(1);
    GameScene game = GameScene::Build(scene);
    GameBot::Add(scene);
    std::vector<int> showing;
    for (int f = 1; f <= 60; ++f) {
        scene.Tick(1 / 60.0f);
        if (game.Thrower.Path->EnableUpdatePath && game.Thrower.Marker->ActiveSelf()) showing.push_back(f);
    }
    ASSERT_FALSE(showing.empty());
    std::printf("the path shows from frame %d to %d\n", showing.front(), showing.back());
    EXPECT_LE(showing.front(), 38);
    EXPECT_GE(showing.back(), 46) << "held at least from frame 38 to 46";
    EXPECT_NE(PlayManager::Instance().GameState(), GameState::WaitingToStart)
        << "the stroke started the level";
}

}  // namespace
