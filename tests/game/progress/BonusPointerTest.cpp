#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/VideoQte.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

// A bar 800 wide with its pointer, and three areas of half-widths 20, 60 and 120 paying 300, 150
// and 50, narrowest first; the claim's offer text reads the bar.
class BonusPointerTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        eng::GameObject& canvas = uitest::MakeCanvas(scene);
        bar = &scene.CreateObject("Bar", &canvas);
        bar->SetActive(false);
        auto point = [&](const char* name, float x) {
            eng::GameObject& o = scene.CreateObject(name, bar);
            o.GetTransform().SetLocalPosition({x, 0, 0});
            return &o.GetTransform();
        };
        qte = &bar->AddComponent<VideoQte>();
        qte->QTEZhiZhen = point("Pointer", 0);
        qte->StartPoint = point("Start", -400);
        qte->EndPoint = point("End", 400);
        qte->AreaInfos = {{point("Area300", 20), 300}, {point("Area150", 60), 150}, {point("Area50", 120), 50}};
        claim = &bar->AddComponent<ClaimByRate>();
        claim->VideoQte = qte;
        claim->VideoRateText = &scene.CreateObject("Offer", bar).AddComponent<eng::Text>();
        bar->SetActive(true);
    }
    void PointerAt(float x) {
        qte->QTEZhiZhen->SetLocalPosition({x, 0, 0});
        qte->GetQTEResult();
    }
    eng::Scene scene;
    eng::GameObject* bar = nullptr;
    VideoQte* qte = nullptr;
    ClaimByRate* claim = nullptr;
};

TEST_F(BonusPointerTest, TheAreaUnderThePointerGivesTheBonus) {
    EXPECT_EQ(qte->MidPosition, eng::Vec3(0));
    struct Case {
        float x;
        int bonus;
    };
    for (const Case c : {Case{10, 300}, Case{20, 300}, Case{-21, 150}, Case{21, 150}, Case{100, 50}, Case{-120, 50},
                         Case{10, 300}}) {
        PointerAt(c.x);
        EXPECT_EQ(qte->CurrentVideoRate(), c.bonus) << "pointer at " << c.x;
    }
    PointerAt(300);
    EXPECT_EQ(qte->CurrentVideoRate(), 300) << "beyond every area the last bonus stays";

    claim->StartQte(150);
    qte->StopQTEAni();
    PointerAt(5);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(claim->VideoRateText->text, "+450");
}

TEST_F(BonusPointerTest, ThePointerSwingsEndToEndAndAFocusAgainNeverDoublesTheSwing) {
    claim->StartQte(150);
    claim->StartQte(150);  // the screen focused twice
    EXPECT_EQ(scene.Tweens().ActiveCount(), 1);
    // From the middle to the end in the first 0.6 s, then to the start and back, 0.6 s a leg.
    float maxX = 0, minX = 0;
    for (int i = 0; i < 72; ++i) {
        scene.Tick(1.0f / 60);
        const float x = qte->QTEZhiZhen->LocalPosition().x;
        if (i < 36) maxX = std::max(maxX, x);
        else minX = std::min(minX, x);
    }
    EXPECT_NEAR(maxX, 400, 2.0f);
    EXPECT_NEAR(minX, -400, 2.0f);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 1);
    bar->SetActive(false);
    EXPECT_FALSE(qte->PlayingQte);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

// The bonus paid is the one shown when the player chose the video, however long the video takes.
TEST_F(BonusPointerTest, TheBonusIsTheOneShownAtTheClick) {
    int paid = -1, clicks = 0;
    claim->Init([&](int bonus) { paid = bonus; }, nullptr, [&] { ++clicks; });
    EXPECT_TRUE(claim->EnableResponse);
    claim->StartQte(150);
    qte->QTEZhiZhen->SetLocalPosition({15, 0, 0});
    claim->ClickDelegate();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(qte->PlayingQte) << "the click stops the swing";
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60);
    EXPECT_NEAR(qte->QTEZhiZhen->LocalPosition().x, 15, 1e-3f) << "the pointer stays where it was chosen";
    qte->QTEZhiZhen->SetLocalPosition({110, 0, 0});  // moved by anything else meanwhile
    claim->RewardDelegate();
    EXPECT_EQ(paid, 300);

    // A payout without a click reads the pointer then.
    claim->StartQte(25);
    qte->QTEZhiZhen->SetLocalPosition({50, 0, 0});
    claim->RewardDelegate();
    EXPECT_EQ(paid, 150);
}

// Listed widest first, the inner areas could never be picked: the bar says so in the dev log.
TEST_F(BonusPointerTest, AreasListedOutOfOrderAreReported) {
    EXPECT_FALSE(eng::DevLog::Contains("AreaInfos", eng::LogLevel::Error))
        << "the shipped order is narrowest first";
    eng::GameObject& bad = scene.CreateObject("BadBar", bar);
    bad.SetActive(false);
    VideoQte& q = bad.AddComponent<VideoQte>();
    q.AreaInfos = {{qte->AreaInfos[2].PositionTrf, 50}, {qte->AreaInfos[0].PositionTrf, 300}};
    bad.SetActive(true);
    EXPECT_TRUE(eng::DevLog::Contains("BadBar: AreaInfos[1] is narrower", eng::LogLevel::Error));
}

}  // namespace
