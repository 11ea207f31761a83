// The whole loop in the game's own scene, drawn by the GLES backend under SDL's offscreen driver and
// played only through pointer events, as a person plays it: the start screen, the first drag that
// starts play and throws, the fight to a win, the won screen, the plain claim and the coins flying
// into the counter, the start screen of the next level with its upgrade button, a purchase, and the
// next level's first drag; then a level lost, its screen and its claim. Every screen is left as a
// picture in the test output (loop_<size>_<step>.png) for each phone shape and checked to fit, and
// what each step shows (enemies and dice left, rewards, the coin counter, the items' levels and
// prices) is checked against the shipped levels and upgrade table.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/GameLevel.h"
#include "game/bot/BotFinger.h"
#include "game/bot/BotThrower.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/progress/PlayerCoin.h"
#include "game/progress/UpgradeBase.h"
#include "game/progress/UpgradeGuide.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/screens/UIPlay.h"
#include "game/ui/screens/UIResultBase.h"
#include "game/ui/screens/UIStart.h"
#include "tests/game/ui/screens/ScreenWindow.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScreenShown.h"

namespace {

struct Shape {
    int w, h;
};

class LoopTest : public dl::test::Fixture, public ::testing::WithParamInterface<Shape> {
protected:
    // The play screen's enemy count at the start of shipped level `n`.
    static std::string Enemies(int32_t n) {
        return "x" + std::to_string(GameLevel::Instance().GetLevelInfoByIndex(n).EnemyCount);
    }
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        const Shape s = GetParam();
        platform = screenstest::OpenScreenWindow(scene, s.w, s.h, backend, error);
        ASSERT_TRUE(platform) << error;
        game = GameScene::Build(scene);
        name = std::to_string(s.w) + "x" + std::to_string(s.h);
        std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
    }

    // Frames of 1/60 s, drawn only when `draw` (drawing costs; playing does not need it).
    void Frames(int n, bool draw = false) {
        backend->drawing = draw;
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60);
        backend->drawing = false;
    }
    // Frames until `done` holds (at most `seconds` of game time); true when it did.
    template <class F>
    bool Until(F done, float seconds) {
        backend->drawing = false;
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) scene.Tick(1.0f / 60);
        return done();
    }
    // Draws a frame, saves it as loop_<shape>_<step>.png and checks everything drawn is on screen.
    void Shot(const std::string& step) {
        Frames(1, true);
        std::string error;
        const std::string path = std::string(DICELANE_TEST_OUTPUT_DIR) + "/loop_" + name + "_" + step + ".png";
        EXPECT_TRUE(eng::SaveScreenshot(scene.System<eng::RenderWorld>().Backend(), path, error)) << error;
        const eng::Vec2 px = scene.System<eng::CanvasSystem>().ScreenSize();
        scene.System<eng::CanvasSystem>().ForEachGraphic([&](eng::Graphic& g, const eng::Canvas&) {
            if (g.color.a <= 0.01f) return;
            if (auto* t = dynamic_cast<eng::Text*>(&g); t && t->text.empty()) return;
            const eng::UIRect r = g.Rect()->ScreenRect();
            const bool inside = r.min.x >= -0.5f && r.min.y >= -0.5f && r.Max().x <= px.x + 0.5f && r.Max().y <= px.y + 0.5f;
            // The full-screen layers (mask, dimming, the play area) are the screen itself.
            EXPECT_TRUE(inside) << step << ": " << g.GetGameObject().Name() << " is cut off";
        });
    }
    eng::Vec2 Centre(const eng::GameObject& o) {
        scene.System<eng::CanvasSystem>().SyncLayout();
        return o.GetComponent<eng::RectTransform>()->ScreenRect().Center();
    }
    void Tap(const eng::GameObject& o) {
        ASSERT_TRUE(o.ActiveInHierarchy()) << o.Name() << " is not shown";
        BotFinger& finger = scene.System<BotFinger>();
        finger.TouchPixel(eng::PointerPhase::Down, Centre(o));
        finger.TouchPixel(eng::PointerPhase::Up, Centre(o));
        Frames(2);
    }
    // A finger down low on the play area, up past the drag threshold and on to a stroke of `up`
    // canvas units; it stays down (Lift ends it).
    void Drag(float up) {
        BotFinger& finger = scene.System<BotFinger>();
        const eng::GameObject& canvas = *game.Canvas;
        const float low = -canvas.GetComponent<eng::RectTransform>()->Size().y * 0.2f;
        finger.Touch(eng::PointerPhase::Down, canvas, {0, low});
        Frames(1);
        finger.Touch(eng::PointerPhase::Move, canvas, {0, low + 40});
        Frames(1);
        finger.Touch(eng::PointerPhase::Move, canvas, {0, low + up});
        lift_ = {0, low + up};
        Frames(12);  // the dotted path shows while the finger is held
    }
    void Lift() {
        scene.System<BotFinger>().Touch(eng::PointerPhase::Up, *game.Canvas, lift_);
        Frames(1);
    }
    template <class T>
    T& Screen(const char* tag) {
        return static_cast<T&>(*UIManager::UIs.at(tag));
    }
    PlayManager& Play() { return PlayManager::Instance(); }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    std::string Counter() { return PlayerCoin::Instance() ? PlayerCoin::Instance()->CoinText->text : "(none)"; }
    // The level and price an upgrade item shows, "Level 2 / 160".
    static std::string Item(const eng::GameObject& item) {
        const UpgradeBase* b = item.GetComponent<UpgradeBase>();
        return b ? b->UpgradeLvText->text + " / " + b->UpgradeCostText->text : "(no item)";
    }

    std::unique_ptr<eng::SdlPlatform> platform;
    eng::Scene scene{1};
    screenstest::PausableBackend* backend = nullptr;
    GameScene game;
    std::string name;
    eng::Vec2 lift_{0};
};

TEST_P(LoopTest, APlayerGoesRoundTheLoopByTouchAlone) {
    // A fresh game: the start screen with its hint and an empty balance, no upgrade button yet.
    Frames(20);
    ASSERT_TRUE(dl::test::ScreenShown("UIStart"));
    UIStart& start = Screen<UIStart>("UIStart");
    EXPECT_TRUE(start.TipContent->ActiveInHierarchy());
    EXPECT_FALSE(start.Upgrade->ActiveInHierarchy());
    EXPECT_EQ(Counter(), "0");
    EXPECT_FALSE(dl::test::ScreenShown("UIPlay"));
    Shot("1_start");

    // The first drag starts play; the path shows while the finger is held, and lifting throws.
    Drag(350);
    ASSERT_EQ(Play().GameState(), GameState::Playing);
    ASSERT_TRUE(dl::test::ScreenShown("UIPlay"));
    EXPECT_FALSE(dl::test::ScreenShown("UIStart"));
    UIPlay& play = Screen<UIPlay>("UIPlay");
    EXPECT_EQ(play.EnemyCount->text, Enemies(1)) << "level 1's enemies";
    EXPECT_EQ(play.DiceCount->text, "x1") << "the die in hand";
    Shot("2_play_aim");
    Lift();
    Frames(1);
    EXPECT_EQ(play.DiceCount->text, "x0") << "the only die is in the air";

    // The fight, the rest of the dice thrown by a finger at the enemy nearest the defeat line.
    eng::GameObject& hand = scene.CreateObject("Finger");
    hand.AddComponent<BotThrower>().StartsLevels = false;
    ASSERT_TRUE(Until([&] { return Play().GameState() != GameState::Playing; }, 90))
        << "level 1 came to no end in 90 s; " << play.EnemyCount->text << " enemies left";
    ASSERT_EQ(Play().GameState(), GameState::Completed) << "level 1 is won";
    Frames(40);  // a stroke under way when the level ended is finished, its finger lifted
    scene.Destroy(hand);
    ASSERT_TRUE(dl::test::ScreenShown("UIFinish"));
    EXPECT_FALSE(dl::test::ScreenShown("UIPlay"));
    UIResultBase& won = Screen<UIResultBase>("UIFinish");
    EXPECT_EQ(won.CoinText->text, "+150");
    EXPECT_EQ(Counter(), "0") << "the counter waits for the coins";
    EXPECT_EQ(Prefs().PlayerCoin(), 150);
    Shot("3_won");

    // The plain claim: the coins fly into the counter behind the mask.
    Tap(*won.GiveUp);
    EXPECT_TRUE(won.Claimed());
    EXPECT_TRUE(UIMaskManager::StaticMaskObj->ActiveSelf());
    Frames(50);
    Shot("4_coins_flying");
    ASSERT_TRUE(Until([&] { return dl::test::ScreenShown("UIStart"); }, 6))
        << "the start screen did not come back";
    EXPECT_FALSE(dl::test::ScreenShown("UIFinish"));
    EXPECT_FALSE(UIMaskManager::StaticMaskObj->ActiveSelf());
    EXPECT_EQ(Counter(), "150");

    // The next level waits behind the start screen, which now offers the upgrades.
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(Play().PlayingLv(), 2);
    EXPECT_TRUE(start.Upgrade->ActiveInHierarchy());
    EXPECT_TRUE(start.UpgradeTip->ActiveInHierarchy());
    EXPECT_TRUE(start.UpgradeGuide->GetGameObject().ActiveInHierarchy()) << "the hand points at the button";
    Frames(20);
    Shot("5_start_next");

    // A purchase: open the items, buy the stickman count, close them.
    Tap(*start.Upgrade);
    Frames(30);
    EXPECT_TRUE(start.InShowingUpgrade);
    EXPECT_FALSE(start.UpgradeGuide->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(start.StickmanBirthUpgrade->ActiveInHierarchy());
    EXPECT_EQ(Item(*start.StickmanBirthUpgrade), "Level 1 / 100");
    EXPECT_FALSE(start.StickmanBirthTimeUpgrade->ActiveInHierarchy());
    EXPECT_FALSE(start.DiceBirthTimeUpgrade->ActiveInHierarchy());
    Shot("6_upgrades");
    const UpgradeBase* count = start.StickmanBirthUpgrade->GetComponent<UpgradeBase>();
    ASSERT_NE(count, nullptr);
    Tap(*count->UpgradeBtn);
    EXPECT_EQ(Prefs().BirthCountLevel(), 2);
    EXPECT_EQ(Prefs().PlayerCoin(), 50) << "the spawn count's first level costs 100";
    EXPECT_EQ(Counter(), "50");
    Frames(30);
    EXPECT_EQ(Item(*start.StickmanBirthUpgrade), "Level 2 / 250");
    EXPECT_TRUE(start.StickmanBirthTimeUpgrade->ActiveInHierarchy()) << "the next item comes with level 2";
    EXPECT_EQ(Item(*start.StickmanBirthTimeUpgrade), "Level 1 / 120");
    EXPECT_FALSE(start.UpgradeTip->ActiveInHierarchy()) << "50 coins buy nothing";
    Shot("7_bought");
    Tap(*start.UpgradeHide);
    EXPECT_FALSE(start.InShowingUpgrade);

    // The next level's first drag.
    Drag(300);
    Lift();
    ASSERT_EQ(Play().GameState(), GameState::Playing);
    EXPECT_EQ(Play().PlayingLv(), 2);
    ASSERT_TRUE(dl::test::ScreenShown("UIPlay"));
    EXPECT_FALSE(dl::test::ScreenShown("UIStart"));
    Frames(30);
    EXPECT_EQ(play.EnemyCount->text, Enemies(2)) << "level 2's enemies, none down yet";
    Shot("8_play_next");
}

// A late level fought without dice is lost: the failed screen pays 25, and the same level is set up
// again behind the start screen.
TEST_P(LoopTest, ALostLevelIsClaimedAndPlayedAgain) {
    Prefs().CurrentLevel(40);
    Prefs().PlayerCoin(10);
    Frames(20);
    ASSERT_TRUE(dl::test::ScreenShown("UIStart"));
    Drag(120);
    Lift();
    ASSERT_EQ(Play().GameState(), GameState::Playing);
    UIPlay& play = Screen<UIPlay>("UIPlay");
    EXPECT_EQ(play.EnemyCount->text, Enemies(40)) << "level 40's enemies";
    ASSERT_TRUE(Until([&] { return Play().GameState() != GameState::Playing; }, 120))
        << "level 40 came to no end in 120 s";
    ASSERT_EQ(Play().GameState(), GameState::Failed);
    Frames(40);
    ASSERT_TRUE(dl::test::ScreenShown("UIFailed"));
    EXPECT_FALSE(dl::test::ScreenShown("UIPlay"));
    UIResultBase& failed = Screen<UIResultBase>("UIFailed");
    EXPECT_EQ(failed.CoinText->text, "+25");
    EXPECT_EQ(Counter(), "10");
    Shot("9_failed");
    Tap(*failed.GiveUp);
    ASSERT_TRUE(Until([&] { return dl::test::ScreenShown("UIStart"); }, 6))
        << "the start screen did not come back";
    EXPECT_FALSE(dl::test::ScreenShown("UIFailed"));
    EXPECT_EQ(Counter(), "35");
    EXPECT_EQ(Play().PlayingLv(), 40);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart);
}

INSTANTIATE_TEST_SUITE_P(Phones, LoopTest, ::testing::Values(Shape{1080, 1920}, Shape{1080, 2400}),
                         [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

}  // namespace
