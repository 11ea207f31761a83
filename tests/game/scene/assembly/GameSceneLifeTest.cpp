// The game scene's life in one process: a scene built after another one has gone starts from a
// clean game layer (Android may run main again in a process still alive, and the tools build
// scenes one after another), while the saved game carries on. Nothing here resets the process
// between the two scenes: what the first one leaves behind is what the second one meets.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "game/stickman/StickmanBuffer.h"
#include "game/stickman/StickmanCreator.h"
#include "game/ui/UIManager.h"
#include "tests/support/Fixture.h"

namespace {

class GameSceneLifeTest : public dl::test::Fixture {
protected:
    struct Run {
        std::unique_ptr<eng::Scene> scene;
        GameScene game;
        GameBot* bot = nullptr;
    };
    static Run Build() {
        Run r;
        r.scene = std::make_unique<eng::Scene>(3);
        r.game = GameScene::Build(*r.scene);
        r.bot = &GameBot::Add(*r.scene);
        r.bot->BuyUpgrades = false;
        return r;
    }
    // Frames of 1/60 s until the bot has seen one level to its end and the start screen is back.
    static void PlayOneLevel(Run& r) {
        const int maxFrames = 600 * 60;
        int f = 0;
        for (; f < maxFrames && r.bot->Levels().empty(); ++f) r.scene->Tick(1 / 60.0f);
        ASSERT_FALSE(r.bot->Levels().empty()) << "the level came to no end in " << maxFrames << " frames";
        for (; f < maxFrames && !StartScreenShown(r); ++f) r.scene->Tick(1 / 60.0f);
        ASSERT_TRUE(StartScreenShown(r)) << "the start screen never came back";
    }
    // The start screen as the player sees it: this scene's panel root, on under this scene's canvas.
    static bool StartScreenShown(const Run& r) {
        eng::GameObject* root = r.game.Canvas ? r.game.Canvas->FindChild("UIStart") : nullptr;
        return root && root->ActiveInHierarchy();
    }
};

TEST_F(GameSceneLifeTest, ASecondGameSceneAfterTheFirstHasGonePlaysOnFromTheSave) {
    Run first = Build();
    ASSERT_NO_FATAL_FAILURE(PlayOneLevel(first));
    ASSERT_EQ(first.bot->Levels()[0].Result, "Won") << "level 1 is a gentle first fight";
    first.scene.reset();

    // Nothing of the first scene is left to be reached.
    EXPECT_EQ(StickmanCreator::Instance(), nullptr);
    EXPECT_EQ(StickmanBuffer::Instance(), nullptr);
    EXPECT_TRUE(UIManager::UIs.empty()) << "the panels went with their scene";
    EXPECT_EQ(UIManager::Canvas, nullptr);

    Run second = Build();
    second.scene->Tick(1 / 60.0f);
    EXPECT_TRUE(StartScreenShown(second)) << "the second scene's own start screen is up";
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(PlayManager::Instance().PlayingLv(), 2) << "the saved game goes on at level 2";
    ASSERT_NO_FATAL_FAILURE(PlayOneLevel(second));
    const BotLevel& l = second.bot->Levels()[0];
    EXPECT_EQ(l.Level, 2);
    EXPECT_EQ(l.Result, "Won");
    EXPECT_EQ(l.CoinsAfter, 300) << "150 from each scene's win";
    EXPECT_EQ(PlayerPrefsManager::Instance().CurrentLevel(), 3);
}

}  // namespace
