/*
 * Checks how a coin reward travels from the saved balance to the number on screen. The balance in
 * PlayerPrefsManager already includes the reward, so the counter is first set back by UpdateCoin,
 * told the reward by GetedCoinCount, and then raised by GetCoinAct at each coin's arrival until
 * CoinCompletedAct brings it to the balance. PlayAni drives those last two through its callbacks
 * while CoinAnimation flies the coins. The balance is shared through a singleton, so tests that
 * depend on it set it before making a counter. The coin template must be registered before an
 * animation object is switched on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/CoinAnimation.h"
#include "game/progress/CoinFlyAni.h"
#include "game/progress/CoinObj.h"
#include "game/progress/PlayerCoin.h"
#include "game/ui/AnimationExtend.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

// A canvas with a counter at the top left (its icon the flight's target) and the reward animation
// in the middle, as the result screens have them.
class CoinsTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Without this template a CoinAnimation has no coins to fly and completes at once, as a
        // test below shows.
        CoinObj::Register(scene);
        canvas = &uitest::MakeCanvas(scene);
    }
    PlayerCoin& MakeCounter(bool updateSelf) {
        eng::GameObject& bar = uitest::MakeBox(scene, *canvas, "CoinBar", {-300, 800}, {300, 100}, false);
        // The bar stays off until its component is fully wired, so that PlayerCoin first becomes
        // active with its text, icon and UpdateSelf already in place.
        bar.SetActive(false);
        eng::GameObject& icon = uitest::MakeBox(scene, bar, "CoinBG", {-100, 0}, {90, 90}, false);
        eng::GameObject& label = scene.CreateObject("CoinText", &bar);
        auto& text = label.AddComponent<eng::Text>();
        auto& coin = bar.AddComponent<PlayerCoin>();
        coin.CoinText = &text;
        coin.CoinBG = &icon;
        // When true, the counter follows the saved balance by itself on the next tick; when false,
        // it moves only through the calls a test makes.
        coin.UpdateSelf = updateSelf;
        bar.SetActive(true);
        return coin;
    }
    eng::GameObject& MakeAnimation(int count = 25) {
        eng::GameObject& o = uitest::MakeBox(scene, *canvas, "CoinAni", {0, 250}, {140, 140}, false);
        o.SetActive(false);
        // Set while the object is still off, because the coins are made when it is switched on and
        // a later change would come too late for them.
        o.AddComponent<CoinAnimation>().ObjCount = count;
        o.SetActive(true);
        return o;
    }
    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
};

TEST_F(CoinsTest, TheCounterCountsUpCoinByCoinToTheBalance) {
    struct Case {
        int reward;
        int step;        // added by each arrival
        int afterAll;    // gained after the 25 arrivals, before the completion
    };
    // The step is the reward divided by 25 in whole numbers, but at least 1. A reward of 160 gives
    // 6, so the counter goes 840, 846 and on to 990, and the completion adds the missing 10. A
    // reward of 10 gives 1, and the counter stops at the balance after ten arrivals, ignoring the
    // other fifteen.
    for (const Case c : {Case{150, 6, 150}, Case{160, 6, 150}, Case{25, 1, 25}, Case{10, 1, 10}}) {
        SCOPED_TRACE(c.reward);
        const int balance = 1000;
        PlayerPrefsManager::Instance().PlayerCoin(balance);
        eng::Scene s;
        eng::GameObject& ui = uitest::MakeCanvas(s);
        eng::GameObject& bar = s.CreateObject("Counter", &ui);
        auto& text = s.CreateObject("CoinText", &bar).AddComponent<eng::Text>();
        bar.SetActive(false);
        auto& counter = bar.AddComponent<PlayerCoin>();
        counter.CoinText = &text;
        counter.UpdateSelf = false;
        bar.SetActive(true);
        counter.UpdateCoin(balance - c.reward);
        counter.GetedCoinCount(c.reward);
        counter.GetCoinAct();
        EXPECT_EQ(counter.CurShowCoin, balance - c.reward + c.step);
        // Starts at 1 because the first arrival was made above to check the step by itself, which
        // makes 25 in all.
        for (int i = 1; i < 25; ++i) counter.GetCoinAct();
        EXPECT_EQ(counter.CurShowCoin, balance - c.reward + c.afterAll) << "never beyond the balance";
        counter.CoinCompletedAct();
        EXPECT_EQ(counter.CurShowCoin, balance);
        EXPECT_EQ(text.text, "1000");
    }
}

TEST_F(CoinsTest, AFollowingCounterShowsABalanceChangeOnTheNextFrame) {
    PlayerPrefsManager::Instance().PlayerCoin(40);
    PlayerCoin& counter = MakeCounter(/*updateSelf=*/true);
    EXPECT_EQ(PlayerCoin::Instance(), &counter);
    // The balance is shown as soon as the bar is switched on, before any tick.
    EXPECT_EQ(counter.CoinText->text, "40");
    PlayerPrefsManager::Instance().PlayerCoin(340);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(counter.CurShowCoin, 340);
    EXPECT_EQ(counter.CoinText->text, "340");
}

TEST_F(CoinsTest, CounterSumsStopAtTheTopOfTheRange) {
    PlayerPrefsManager::Instance().PlayerCoin(INT_MAX);
    PlayerCoin& counter = MakeCounter(false);
    counter.UpdateCoin(INT_MAX - 3);
    // Both the reward added to the shown number and a single step of INT_MAX / 25 would pass the
    // top of int from INT_MAX - 3, so the sum must stop at the limit instead of wrapping to a
    // negative number.
    counter.GetedCoinCount(INT_MAX);
    counter.GetCoinAct();
    EXPECT_EQ(counter.CurShowCoin, INT_MAX);
}

// The burst, the pause and a flight across most of the screen take about two seconds on a
// 1080 × 1920 phone and on a 1080 × 2400 one alike; every coin arrives once, the end comes once.
TEST_F(CoinsTest, AFlightTakesAboutASecondWhateverTheScreen) {
    for (eng::Vec2 screen : {eng::Vec2{1080, 1920}, eng::Vec2{1080, 2400}, eng::Vec2{1440, 3200}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        eng::Scene s;
        s.System<eng::CanvasSystem>().SetScreenSize(screen);
        CoinObj::Register(s);
        eng::GameObject& ui = uitest::MakeCanvas(s);
        PlayerPrefsManager::Instance().PlayerCoin(500);
        eng::GameObject& bar = uitest::MakeBox(s, ui, "Counter", {-300, 800}, {300, 100}, false);
        bar.SetActive(false);
        auto& counter = bar.AddComponent<PlayerCoin>();
        counter.CoinBG = &bar;
        counter.UpdateSelf = false;
        bar.SetActive(true);
        counter.UpdateCoin(350);
        counter.GetedCoinCount(150);
        eng::GameObject& ani = uitest::MakeBox(s, ui, "CoinAni", {0, 250}, {140, 140}, false);
        ani.SetActive(false);
        auto& coins = ani.AddComponent<CoinAnimation>();
        ani.SetActive(true);
        ASSERT_EQ(coins.TargetObjs.size(), 25u);

        // A coin 0.4 of the screen's height away flies for 0.9 s.
        VTransform target;
        target.position = counter.CoinBGPosition();
        // FlightSeconds is asked before PlayAni has run, so the target is given to the animation
        // by hand.
        coins.vTransform = target;
        // The distance is a share of the screen's height, so 768 pixels on a 1920 high screen and
        // 1280 on a 3200 high one must take the same time. A fixed speed in pixels would fail on
        // the taller screens.
        EXPECT_NEAR(coins.FlightSeconds(target.position + Vec3(0, -0.4f * screen.y, 0), 0), 0.9f, 1e-4f);

        int arrivals = 0, completions = 0;
        // Both callbacks count and pass the event on to the counter. With a reward of 150 each
        // arrival adds 6, so 25 of them take it from 350 to 500.
        AnimationExtend::PlayAni(&ani, {}, target, [&] { ++completions; counter.CoinCompletedAct(); },
                                 [&] { ++arrivals; counter.GetCoinAct(); });
        float t = 0;
        // The limit of 10 s makes a flight that never completes fail in the checks below instead
        // of looping for ever.
        while (completions == 0 && t < 10) {
            s.Tick(1.0f / 60);
            t += 1.0f / 60;
        }
        EXPECT_EQ(arrivals, 25);
        EXPECT_EQ(completions, 1);
        EXPECT_GT(t, 1.0f);
        EXPECT_LT(t, 2.6f);
        EXPECT_EQ(counter.CurShowCoin, 500);
        EXPECT_TRUE(coins.IsAllCompleted());
        // Two more seconds of ticks give a second completion the time to show itself.
        for (int i = 0; i < 120; ++i) s.Tick(1.0f / 60);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(CoinsTest, AFlightWithNothingToFlyCompletesAtOnce) {
    // Takes back what SetUp registered, so the animation made below finds no template when it is
    // switched on.
    scene.GetTemplates().Clear();  // no coin template
    PlayerCoin& counter = MakeCounter(false);
    eng::GameObject& ani = MakeAnimation();
    EXPECT_TRUE(eng::DevLog::Contains("no coin template", eng::LogLevel::Error));
    int arrivals = 0, completions = 0;
    VTransform target;
    AnimationExtend::PlayAni(&ani, {}, target, [&] { ++completions; }, [&] { ++arrivals; });
    // No tick has run since PlayAni, so the completion must come from inside the call itself. A
    // caller waiting for it would otherwise never go on.
    EXPECT_EQ(completions, 1) << "nothing to wait for";
    EXPECT_EQ(arrivals, 0);

    CoinObj::Register(scene);
    // Here the template exists but no coins are asked for. The arrival callback may be null, since
    // no coin will arrive to call it.
    eng::GameObject& none = MakeAnimation(/*count=*/0);
    completions = 0;
    AnimationExtend::PlayAni(&none, {}, target, [&] { ++completions; }, nullptr);
    EXPECT_EQ(completions, 1);
    (void)counter;
}

TEST_F(CoinsTest, ASecondPlayDuringAFlightIsIgnored) {
    PlayerPrefsManager::Instance().PlayerCoin(300);
    PlayerCoin& counter = MakeCounter(false);
    counter.UpdateCoin(150);
    counter.GetedCoinCount(150);
    eng::GameObject& ani = MakeAnimation();
    int arrivals = 0, completions = 0;
    VTransform target;
    target.position = counter.CoinBGPosition();
    AnimationExtend::PlayAni(&ani, {}, target, [&] { ++completions; }, [&] { ++arrivals; });
    scene.Tick(0.2f);
    // The second call's callbacks raise the same counters, so a restarted flight or an added one
    // would show as more than 25 arrivals or a second completion.
    AnimationExtend::PlayAni(&ani, {}, target, [&] { ++completions; }, [&] { ++arrivals; });
    for (int i = 0; i < 600 && completions == 0; ++i) scene.Tick(1.0f / 60);
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60);
    EXPECT_EQ(arrivals, 25);
    EXPECT_EQ(completions, 1);
}

TEST_F(CoinsTest, FlyingCoinsSpinTwelveDegreesAFrameAboutTheirUpright) {
    PlayerCoin& counter = MakeCounter(false);
    eng::GameObject& ani = MakeAnimation(3);
    VTransform target;
    target.position = counter.CoinBGPosition();
    AnimationExtend::PlayAni(&ani, {}, target, [] {}, [] {});
    auto& coins = *ani.GetComponent<CoinAnimation>();
    // The flight gets one frame to start before the first angle is read.
    scene.Tick(1.0f / 60);
    for (eng::GameObject* coin : coins.TargetObjs) {
        const Vec3 before = coin->GetTransform().LocalEulerAngles();
        // Frames of 0.05 s and 0.001 s alternate. Ten of them must turn a coin by 10 × 12 = 120
        // degrees, which a spin scaled by time would miss. They add up to only 0.255 s.
        for (int i = 0; i < 10; ++i) scene.Tick(i % 2 ? 0.05f : 0.001f);  // whatever the frame's length
        const Vec3 after = coin->GetTransform().LocalEulerAngles();
        // Brings an angle into the range from -180 up to 180, so a turn past 360 reads correctly.
        // From 300 to 60 the difference is -240; -240 + 540 = 300, and 300 - 180 = 120.
        auto signedDegrees = [](float a) { return std::fmod(a + 540.0f, 360.0f) - 180.0f; };
        EXPECT_NEAR(signedDegrees(after.y - before.y), 120.0f, 1e-2f);
        EXPECT_NEAR(signedDegrees(after.x), 0, 1e-3f) << "it stays upright";
        EXPECT_NEAR(signedDegrees(after.z), 0, 1e-3f);
    }
}

TEST_F(CoinsTest, TheDecorativeHeapIsStrewnAgainEachTimeItIsShown) {
    eng::GameObject& heap = uitest::MakeBox(scene, *canvas, "Heap", {0, 0}, {10, 10}, false);
    heap.SetActive(false);
    auto& fly = heap.AddComponent<CoinFlyAni>();
    heap.SetActive(true);
    ASSERT_EQ(fly.TargetTrfs.size(), 25u);
    for (eng::Transform* t : fly.TargetTrfs) {
        EXPECT_TRUE(t->GetGameObject().ActiveSelf());
        EXPECT_EQ(t->LocalScale(), Vec3(25));
        const Vec3 p = t->LocalPosition();
        // The coins lie in a disc of radius 65 about the heap's centre, measured across x and y
        // only; their depth has its own range, checked next.
        EXPECT_LE(std::hypot(p.x, p.y), 65.0f + 1e-3f);
        EXPECT_GE(p.z, -90.0f);
        EXPECT_LE(p.z, -20.0f);
    }
    // Copied by value, because switching the heap off and on moves the same coin to a new place.
    const Vec3 first = fly.TargetTrfs[0]->LocalPosition();
    heap.SetActive(false);
    heap.SetActive(true);
    EXPECT_NE(fly.TargetTrfs[0]->LocalPosition(), first);
}

}  // namespace
