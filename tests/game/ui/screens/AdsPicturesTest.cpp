// Every ad the player meets, in the game's own scene on the simulated network, drawn by the GLES
// backend offscreen on the shortest and the tallest phone shape: the banner under the start screen
// from the second level on, clear of everything the player taps there (the upgrade items open) and
// on the play and result screens; an interstitial over the won screen of a level that ends 20 s
// after the start; and a rewarded video chosen on that screen, its countdown, and the bonus it
// pays. Each is left as a picture (ads_<shape>_<step>.png) in the test output.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/RewardAdBtnMgr.h"
#include "game/scene/assembly/GameScene.h"
#include "game/services/GameServices.h"
#include "game/services/SimulatedAds.h"
#include "game/services/SimulatedAdsView.h"
#include "game/ui/UIButtonAnimation.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/UIResultBase.h"
#include "game/ui/screens/UIStart.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/game/ui/screens/ScreenWindow.h"
#include "tests/support/Fixture.h"

namespace {

struct Shape {
    int w, h;
};

class AdsPicturesTest : public dl::test::Fixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        std::string error;
        const Shape s = GetParam();
        platform = screenstest::OpenScreenWindow(scene, s.w, s.h, backend, error);
        ASSERT_TRUE(platform) << error;
        backend->drawing = false;
        name = std::to_string(s.w) + "x" + std::to_string(s.h);
        std::filesystem::create_directories(DICELANE_TEST_OUTPUT_DIR);
        // The second level, rich enough for every upgrade item: the banner is due and all is offered.
        PlayerPrefsManager::Instance().CurrentLevel(2);
        PlayerPrefsManager::Instance().BirthCountLevel(5);
        PlayerPrefsManager::Instance().PlayerCoin(100000);
        auto network =
            std::make_unique<SimulatedAds>(SimulatedAdsSettings{.LoadSeconds = 1, .VideoSeconds = 5});
        ads = network.get();
        GameServices::UseAds(std::move(network));
        game = GameScene::Build(scene);
        view = SimulatedAdsView::Instance();
        ASSERT_NE(view, nullptr) << "the game scene draws the simulated network";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60);
    }
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) scene.Tick(1.0f / 60);
        return done();
    }
    eng::UIRect Drawn(const eng::GameObject& o) {
        scene.System<eng::CanvasSystem>().SyncLayout();
        return o.GetComponent<eng::RectTransform>()->ScreenRect();
    }
    void Tap(const eng::GameObject& o) {
        ASSERT_TRUE(o.ActiveInHierarchy()) << o.Name() << " is not shown";
        uitest::PushTap(scene, o);
        Frames(1);
    }
    void Shot(const std::string& step) {
        backend->drawing = true;
        Frames(1);
        backend->drawing = false;
        std::string error;
        const std::string path = std::string(DICELANE_TEST_OUTPUT_DIR) + "/ads_" + name + "_" + step + ".png";
        EXPECT_TRUE(eng::SaveScreenshot(scene.System<eng::RenderWorld>().Backend(), path, error)) << error;
    }
    // Every element the player may tap on the game's screens, as shown now, is clear of the banner.
    void ExpectClearOfTheBanner(const std::string& step) {
        ASSERT_TRUE(view->Banner->ActiveInHierarchy()) << step << ": the banner shows";
        const eng::UIRect banner = Drawn(*view->Banner);
        EXPECT_NEAR(banner.size.y, SimulatedAdsView::kBannerHeight * GetParam().w / 1080.0f, 0.5f);
        int checked = 0;
        std::vector<const eng::GameObject*> open{game.Canvas};
        while (!open.empty()) {
            const eng::GameObject* o = open.back();
            open.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Children()) open.push_back(c.get());
            if (!o->GetComponent<UIButtonAnimation>() && !o->GetComponent<UIEventManager>() &&
                !o->GetComponent<eng::Button>())
                continue;
            ++checked;
            EXPECT_FALSE(Drawn(*o).Overlaps(banner)) << step << ": the banner covers " << o->Name();
        }
        EXPECT_GT(checked, 0) << step;
    }

    std::unique_ptr<eng::SdlPlatform> platform;
    screenstest::PausableBackend* backend = nullptr;
    eng::Scene scene{1};
    GameScene game;
    SimulatedAds* ads = nullptr;
    SimulatedAdsView* view = nullptr;
    std::string name;
};

TEST_P(AdsPicturesTest, TheBannerTheInterstitialAndAVideoPayingTheBonus) {
    // The start screen of the second level: the banner comes once loaded.
    ASSERT_TRUE(Until([&] { return view->Banner->ActiveInHierarchy(); }, 3));
    auto& start = static_cast<UIStart&>(*UIManager::UIs.at("UIStart"));
    ExpectClearOfTheBanner("start");
    Tap(*start.Upgrade);
    ASSERT_TRUE(start.InShowingUpgrade);
    Frames(30);
    ExpectClearOfTheBanner("upgrade items");
    Shot("banner");
    Tap(*start.UpgradeHide);

    // The bot plays until a won screen comes 20 s after the start and the interstitial over it.
    GameBot& bot = GameBot::Add(scene);
    bot.BuyUpgrades = false;
    bot.AdDelay = 1e6f;  // it leaves the ad to the test
    ASSERT_TRUE(Until([&] { return PlayManager::Instance().GameState() == GameState::Playing; }, 10));
    ExpectClearOfTheBanner("play");
    ASSERT_TRUE(Until([&] { return view->Interstitial->ActiveInHierarchy(); }, 180)) << "no interstitial";
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIFinish")) << "over the won screen";
    Shot("interstitial");
    bot.SetEnabled(false);
    Tap(*view->InterstitialClose);
    EXPECT_FALSE(view->Interstitial->ActiveInHierarchy());
    auto& won = static_cast<UIResultBase&>(*UIManager::UIs.at("UIFinish"));
    ExpectClearOfTheBanner("won");

    // The video: the button shows its face, a tap plays it, and its end pays the pointer's bonus.
    auto* button = won.ClaimByRate->RewardAdBtn->GetComponent<RewardAdBtnMgr>();
    ASSERT_TRUE(Until([&] { return button->WatchAdObj->ActiveInHierarchy(); }, 3));
    const int32_t reward = won.RewardCount;
    const int32_t balance = PlayerPrefsManager::Instance().PlayerCoin();
    const int32_t offer = std::stoi(won.ClaimByRate->VideoRateText->text.substr(1));
    Tap(*won.ClaimByRate->RewardAdBtn);
    ASSERT_TRUE(view->RewardedVideo->ActiveInHierarchy());
    Frames(90);
    EXPECT_EQ(view->VideoCountdown->text, "4") << "a 5 s video 1.5 s in";
    Shot("video");
    ASSERT_TRUE(Until([&] { return !view->RewardedVideo->ActiveInHierarchy(); }, 6));
    Frames(2);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), balance + offer - reward)
        << "the bonus, paid once";
    EXPECT_EQ(won.CoinText->text, "+" + std::to_string(offer));
    Frames(20);
    Shot("paid");
}

INSTANTIATE_TEST_SUITE_P(Phones, AdsPicturesTest, ::testing::Values(Shape{1080, 1920}, Shape{1080, 2400}),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
