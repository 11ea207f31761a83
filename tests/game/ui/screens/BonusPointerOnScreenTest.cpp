// The bonus pointer as the player sees it on the won and failed screens of the shipped layouts: on
// every frame of a swing the offer on the video button names the area drawn under the pointer,
// the pointer stays on its bar, and a tap on the video button pays the offer it read.

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/VideoQte.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/screens/UIResultBase.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace {

struct Case {
    const char* tag;
    float height;  // pixels, 1080 wide
    float dt;      // seconds a frame
};

class BonusPointerOnScreenTest : public screenstest::ScreensFixture,
                                 public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        scene.System<eng::RenderWorld>().SetScreenSize({1080, GetParam().height});
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, GetParam().height});
        Prefs().PlayerCoin(1000 + kReward);
        Play().RewardCount = kReward;
        Play().SetGameStateForTest(std::string(GetParam().tag) == "UIFinish" ? GameState::Completed
                                                                             : GameState::Failed);
        UIManager::ShowUI(GetParam().tag);
        screen = &Screen<UIResultBase>(GetParam().tag);
    }
    eng::GameObject& Part(const char* name) {
        eng::GameObject* o = screen->ThisPanel()->FindDescendant(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    eng::UIRect Drawn(const char* name) {
        return Part(name).GetComponent<eng::RectTransform>()->ScreenRect();
    }
    // The bonus printed on the innermost area drawn under the pointer's tip (its middle), or -1 when
    // the tip is within half a pixel of an area's edge (either side is then right).
    int BonusUnderThePointer() {
        const float x = Drawn("QtePointer").Center().x;
        // Innermost first: each area with the label printed on it.
        struct Area {
            const char* rect;
            const char* label;
        };
        for (const Area a : {Area{"QteArea300", "QteLabel300"}, Area{"QteArea150", "QteLabel150R"},
                             Area{"QteBar", "QteLabel50R"}}) {
            const eng::UIRect r = Drawn(a.rect);
            if (std::abs(x - r.min.x) < 0.5f || std::abs(x - r.Max().x) < 0.5f) return -1;
            if (x > r.min.x && x < r.Max().x)
                return std::stoi(Part(a.label).GetComponent<eng::Text>()->text.substr(1));
        }
        ADD_FAILURE() << "the pointer at x " << x << " is off its bar";
        return -1;
    }
    std::string Offer() { return screen->ClaimByRate->VideoRateText->text; }

    static constexpr int kReward = 150;
    UIResultBase* screen = nullptr;
};

TEST_P(BonusPointerOnScreenTest, TheOfferIsTheAreaDrawnUnderThePointer) {
    const eng::UIRect bar = Drawn("QteBar");
    int checked = 0;
    // Four swings end to end.
    for (int frame = 0; frame * GetParam().dt < 4 * 2 * VideoQte::kLegSeconds; ++frame) {
        Frame(GetParam().dt);
        const eng::UIRect pointer = Drawn("QtePointer");
        EXPECT_GE(pointer.min.x, bar.min.x - 0.5f)
            << "frame " << frame << ": the pointer swings past the bar's left end";
        EXPECT_LE(pointer.Max().x, bar.Max().x + 0.5f)
            << "frame " << frame << ": the pointer swings past the bar's right end";
        const int bonus = BonusUnderThePointer();
        if (bonus < 0) continue;
        ++checked;
        EXPECT_EQ(Offer(), "+" + std::to_string(kReward + bonus))
            << "frame " << frame << ": the pointer is drawn at x " << pointer.Center().x;
    }
    EXPECT_GT(checked, 30);
}

// The tap on the video button stops the pointer; the video, however late it pays, pays the offer
// the button read when it was tapped.
TEST_P(BonusPointerOnScreenTest, TheVideoPaysTheOfferShownAtTheTap) {
    int paid = -1;
    screen->ClaimByRate->RewardAct = [&](int32_t bonus) { paid = bonus; };
    // The video button's tap, as the ads button passes it on (after the button's first frame, in
    // which it takes its clicks).
    Frame(GetParam().dt);
    UIEventManager::Get(Part("RewardBtn")).OnClick = [&](eng::GameObject&) {
        screen->ClaimByRate->ClickDelegate();
    };
    for (int frames : {7, 11, 16, 23, 31}) {
        SCOPED_TRACE(frames);
        screen->ClaimByRate->StartQte(kReward);
        for (int i = 0; i < frames; ++i) Frame(GetParam().dt);
        const std::string shown = Offer();
        Tap(Part("RewardBtn"));
        Frames(30, GetParam().dt);
        EXPECT_EQ(Offer(), shown) << "the pointer stopped where it was tapped";
        screen->ClaimByRate->RewardDelegate();
        EXPECT_EQ("+" + std::to_string(kReward + paid), shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BonusPointerOnScreenTest,
                         ::testing::Values(Case{"UIFinish", 1920, 1.0f / 60},
                                           Case{"UIFinish", 2400, 1.0f / 60},
                                           Case{"UIFailed", 1920, 1.0f / 60},
                                           Case{"UIFailed", 2400, 1.0f / 30},
                                           Case{"UIFinish", 2400, 1.0f / 30}),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(p.param.tag) + "_1080x" +
                                    std::to_string(int(p.param.height)) + "_at" +
                                    std::to_string(int(1 / p.param.dt + 0.5f)) + "fps";
                         });

}  // namespace
