// Thumb-sized targets and upgrade items that leave the lane's own things in sight, on the phone
// shapes the game supports at 1080 pixels wide (9:16 to 9:21), in the game's own scene drawn by the
// GLES backend offscreen. Every element a player taps, in every shipped layout, is at least 110
// pixels (about 7 mm) each way; the upgrade items, opened at each of their layouts, stay on screen,
// clear of one another and of the buttons and counter at the top, and clear of the die in its
// holder and of the three spawn stands as the camera shows them. The opened items are left as
// pictures (upgrades_<shape>_count<level>.png) in the test output.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/io/TextResources.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/dice/DiceThrowControl.h"
#include "game/dice/GameDice.h"
#include "game/flow/PlayManager.h"
#include "game/progress/GameUpgrade.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ui/UIButtonAnimation.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/UIStart.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/game/ui/screens/ScreenWindow.h"
#include "tests/support/Fixture.h"

namespace {

constexpr float kThumb = 110;  // pixels at 1080 wide

struct Shape {
    int w, h;
};

std::string Text(const eng::UIRect& r) {
    return "[" + std::to_string(int(r.min.x)) + ".." + std::to_string(int(r.Max().x)) + "] x [" +
           std::to_string(int(r.min.y)) + ".." + std::to_string(int(r.Max().y)) + "]";
}

class ThumbTargetsTest : public dl::test::Fixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        const Shape s = GetParam();
        platform = screenstest::OpenScreenWindow(scene, s.w, s.h, backend, error);
        ASSERT_TRUE(platform) << error;
        backend->drawing = false;  // only the pictures are drawn
        // The second level, so the upgrade button is offered.
        PlayerPrefsManager::Instance().CurrentLevel(2);
        game = GameScene::Build(scene);
        name = std::to_string(s.w) + "x" + std::to_string(s.h);
        Frames(5);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60);
    }
    eng::UIRect Drawn(const eng::GameObject& o) {
        scene.System<eng::CanvasSystem>().SyncLayout();
        return o.GetComponent<eng::RectTransform>()->ScreenRect();
    }
    // The pixels a 3D object and everything under it cover through the camera.
    eng::UIRect Drawn3D(const eng::GameObject& o) {
        eng::Vec2 lo(1e9f), hi(-1e9f);
        std::vector<const eng::GameObject*> open{&o};
        while (!open.empty()) {
            const eng::GameObject* at = open.back();
            open.pop_back();
            for (const auto& c : at->Children()) open.push_back(c.get());
            const auto* mesh = at->GetComponent<eng::MeshRenderer>();
            if (!mesh || !mesh->GetMesh() || !at->ActiveInHierarchy()) continue;
            const eng::Bounds& b = mesh->GetMesh()->GetBounds();
            const eng::Mat4 m = at->GetTransform().LocalToWorldMatrix();
            for (int i = 0; i < 8; ++i) {
                const eng::Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                       (i & 4) ? b.max.z : b.min.z);
                const eng::Vec3 px = game.Camera->WorldToScreenPoint(eng::Vec3(m * eng::Vec4(corner, 1)));
                lo = glm::min(lo, eng::Vec2(px));
                hi = glm::max(hi, eng::Vec2(px));
            }
        }
        return eng::UIRect{.min = lo, .size = hi - lo};
    }
    void Tap(const eng::GameObject& o) {
        const eng::Vec2 at = Drawn(o).Center();
        uitest::Push(scene, 0, eng::PointerPhase::Down, at);
        uitest::Push(scene, 0, eng::PointerPhase::Up, at);
        Frames(2);
    }
    UIStart& Start() { return static_cast<UIStart&>(*UIManager::UIs.at("UIStart")); }

    std::unique_ptr<eng::SdlPlatform> platform;
    screenstest::PausableBackend* backend = nullptr;
    eng::Scene scene{1};
    GameScene game;
    std::string name;
};

// Every shipped layout, every element with a tap or a press look, shown or not.
TEST_P(ThumbTargetsTest, EveryTappableElementTakesAThumb) {
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(eng::TextResources::DataFolder() / "UI")) {
        const std::string layout = "UI/" + file.path().stem().string();
        SCOPED_TRACE(layout);
        eng::GameObject* root = eng::UILayout::Build(scene, layout, game.Canvas, {.inactiveRoot = true});
        ASSERT_NE(root, nullptr);
        std::vector<eng::GameObject*> open{root};
        while (!open.empty()) {
            eng::GameObject* o = open.back();
            open.pop_back();
            for (const auto& c : o->Children()) open.push_back(c.get());
            if (!o->GetComponent<UIButtonAnimation>() && !o->GetComponent<UIEventManager>() &&
                !o->GetComponent<eng::Button>())
                continue;
            ++checked;
            const eng::UIRect r = Drawn(*o);
            EXPECT_GE(r.size.x, kThumb - 0.5f) << o->Name() << " is " << r.size.x << " px wide";
            EXPECT_GE(r.size.y, kThumb - 0.5f) << o->Name() << " is " << r.size.y << " px tall";
        }
        scene.Destroy(*root);
    }
    EXPECT_GE(checked, 9) << "the start screen's six, the play screen's home, the result screens' two each";
}

// The items opened at each spawn-count level that lays them out differently: the stickman count
// alone over the left anchor (1), with the spawn interval (2), moved right (3), and with the dice
// interval (5).
TEST_P(ThumbTargetsTest, TheUpgradeItemsLeaveTheDieAndTheStandsInSight) {
    UIStart& start = Start();
    ASSERT_TRUE(start.Upgrade->ActiveInHierarchy());
    ASSERT_NE(game.Thrower.Control->CurControlDice, nullptr) << "a die waits in its holder";
    const eng::Vec2 screen = scene.System<eng::CanvasSystem>().ScreenSize();
    eng::GameObject* coinBar = start.ThisPanel()->FindDescendant("CoinBar");
    ASSERT_NE(coinBar, nullptr);
    // Rich enough for every item, so the red markers show too.
    PlayerPrefsManager::Instance().PlayerCoin(100000);
    for (int level : {1, 2, 3, 5}) {
        SCOPED_TRACE("stickman count level " + std::to_string(level));
        // As a purchase leaves it: the spawner spreads the stands the new level uses.
        PlayerPrefsManager::Instance().BirthCountLevel(level);
        PlayManager::Instance().ReInitPlayerBirthAfterUpgrade();
        struct Thing {
            std::string what;
            eng::UIRect px;
        };
        std::vector<Thing> things{{"the die", Drawn3D(game.Thrower.Control->CurControlDice->GetGameObject())},
                                  {"the die's ring", Drawn3D(*game.Thrower.Ring)}};
        for (size_t i = 0; i < game.PlayerStands.size(); ++i)
            if (game.PlayerStands[i]->ActiveInHierarchy())
                things.push_back({"stand " + std::to_string(i), Drawn3D(*game.PlayerStands[i])});
        // One stand for each stickman of a spawn, up to the three.
        EXPECT_EQ(things.size(), 2u + std::min(GameUpgrade::Instance().GetBirthCount(), 3))
            << "the stands in use";
        for (const Thing& t : things) ASSERT_GT(t.px.size.x, 1) << t.what << " is drawn";

        Tap(*start.Upgrade);
        ASSERT_TRUE(start.InShowingUpgrade);
        std::vector<const eng::GameObject*> cards;
        for (const eng::GameObject* card :
             {start.StickmanBirthUpgrade, start.StickmanBirthTimeUpgrade, start.DiceBirthTimeUpgrade})
            if (card->ActiveInHierarchy()) cards.push_back(card);
        EXPECT_EQ(cards.size(), level >= 5 ? 3u : level >= 2 ? 2u : 1u);
        // An item with the red marker it may carry on its corner.
        auto drawnCard = [&](const eng::GameObject& card) {
            eng::UIRect r = Drawn(card);
            if (card.ActiveInHierarchy() && start.BirthCountUpgradeTip->ActiveInHierarchy() &&
                start.BirthCountUpgradeTip->GetTransform().Parent() == &card.GetTransform()) {
                const eng::UIRect tip = Drawn(*start.BirthCountUpgradeTip);
                const eng::Vec2 lo = glm::min(r.min, tip.min), hi = glm::max(r.Max(), tip.Max());
                r = eng::UIRect{.min = lo, .size = hi - lo};
            }
            return r;
        };
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            for (size_t i = 0; i < cards.size(); ++i) {
                const eng::UIRect r = drawnCard(*cards[i]);
                const std::string& card = cards[i]->Name();
                EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.Max().x <= screen.x && r.Max().y <= screen.y)
                    << card << " at " << Text(r) << " is cut off";
                for (const Thing& t : things)
                    EXPECT_FALSE(r.Overlaps(t.px))
                        << card << " at " << Text(r) << " covers " << t.what << " at " << Text(t.px);
                for (const eng::GameObject* top :
                     {start.Upgrade, start.UpgradeHide, start.VibrateBtn, start.SoundBtn, coinBar})
                    EXPECT_FALSE(r.Overlaps(Drawn(*top))) << card << " covers " << top->Name();
                for (size_t j = i + 1; j < cards.size(); ++j)
                    EXPECT_FALSE(r.Overlaps(drawnCard(*cards[j]))) << card << " covers " << cards[j]->Name();
            }
        };
        check("sliding in from below");
        Frames(30);
        check("laid out");
        backend->drawing = true;
        Frames(1);
        backend->drawing = false;
        std::string error;
        std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
        EXPECT_TRUE(eng::SaveScreenshot(scene.System<eng::RenderWorld>().Backend(),
                                        std::string(DICELANE_TEST_OUTPUT_DIR) + "/upgrades_" + name +
                                            "_count" + std::to_string(level) + ".png",
                                        error))
            << error;
        Tap(*start.Upgrade);  // closed again
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ThumbTargetsTest,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2340}, Shape{1080, 2400},
                                           Shape{1080, 2520}),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
