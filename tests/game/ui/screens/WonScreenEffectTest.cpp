// The won screen's celebration replays at every focus: its first showing, a showing after it was
// hidden (also one hidden while the effect still ran), and a showing while it is already shown.
// Each is a fresh burst of the layout's 40 sparks from the start of the effect. The failed screen
// has no effect.

#include "engine/render/ParticleSystem.h"
#include "game/ui/screens/UIFinish.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace {

class WonScreenEffectTest : public screenstest::ScreensFixture {
protected:
    static constexpr int kBurst = 40;  // UIFinish.json: FinishEffect's burstCount

    void ShowWon() {
        Prefs().PlayerCoin(1150);
        Play().RewardCount = 150;
        Play().SetGameStateForTest(GameState::Completed);
        UIManager::ShowUI("UIFinish");
    }
    eng::ParticleSystem& Effect() { return *Screen<UIFinish>("UIFinish").FinishEffect; }
    void ExpectAFreshBurst(const char* when) {
        SCOPED_TRACE(when);
        eng::ParticleSystem& effect = Effect();
        EXPECT_TRUE(effect.GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(effect.IsEmitting());
        EXPECT_EQ(effect.Time(), 0.0f) << "from the start of the effect";
        EXPECT_EQ(effect.ParticleCount(), kBurst);
    }
};

TEST_F(WonScreenEffectTest, EachFocusPlaysTheCelebrationAfresh) {
    ShowWon();
    ExpectAFreshBurst("first showing");
    Frames(150);  // 2.5 s: the effect is over
    EXPECT_FALSE(Effect().IsPlaying());
    EXPECT_EQ(Effect().ParticleCount(), 0);

    UIManager::HideUI("UIFinish");
    ShowWon();
    ExpectAFreshBurst("shown again after it ended");

    Frames(20);  // hidden a third of a second in, while the sparks still fly
    UIManager::HideUI("UIFinish");
    Frames(5);
    ShowWon();
    ExpectAFreshBurst("shown again after it was hidden mid-effect");

    Frames(20);
    ShowWon();  // focused again while shown
    ExpectAFreshBurst("focused again while shown");
}

TEST_F(WonScreenEffectTest, TheFailedScreenHasNoCelebration) {
    Prefs().PlayerCoin(1025);
    Play().RewardCount = 25;
    Play().SetGameStateForTest(GameState::Failed);
    UIManager::ShowUI("UIFailed");
    int effects = 0;
    std::vector<eng::GameObject*> open{Screen<UIResultBase>("UIFailed").ThisPanel()};
    while (!open.empty()) {
        eng::GameObject* o = open.back();
        open.pop_back();
        if (o->GetComponent<eng::ParticleSystem>()) ++effects;
        for (const auto& c : o->Children()) open.push_back(c.get());
    }
    EXPECT_EQ(effects, 0);
}

}  // namespace
