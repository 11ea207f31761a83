// The coin labels: the one over the chest picks its layout by digit count; the screen labels keep
// the coin icon and the number centred, with their gap, whatever the number's width.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/CoinAdaptive.h"
#include "game/progress/CoinTip.h"
#include "game/progress/CoinTip3D.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The label over the chest: one layout per digit count, built as the chest level uses it.
class CoinLabel : public dl::test::Fixture {
protected:
    // The layouts come from CoinTip3D::Build rather than from the test, so the tests below also
    // hold the builder to making one layout for each length from 1 to 4 digits.
    void SetUp() override {
        Fixture::SetUp();
        canvas = &uitest::MakeCanvas(scene);
        chest = &scene.CreateObject("Chest");
        tip = &CoinTip3D::Build(scene, *canvas, *chest);
    }
    // The layouts shown, by their digit count.
    std::vector<int> ShownLayouts() const {
        // Collects every visible layout, not just the first, so comparing the result with a
        // one-element list also fails when the previous layout was left on or when none is shown.
        std::vector<int> out;
        for (const auto& u : tip->TipUnits)
            if (u.Root->ActiveInHierarchy()) out.push_back(u.NumberLength);
        return out;
    }
    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
    eng::GameObject* chest = nullptr;
    CoinTip3D* tip = nullptr;
};

// The cases run on one label in turn, so each also checks that the layout before it was switched
// off. The closing 5 comes straight after 12345 and proves the label can drop from the longest
// layout back to the shortest.
TEST_F(CoinLabel, ShowsTheLayoutMadeForTheNumbersDigits) {
    ASSERT_EQ(tip->TipUnits.size(), 4u);
    scene.Tick(kFrame);
    struct Case {
        int count;
        int layout;
        const char* text;
    };
    // 12345 has more digits than any layout: it shows in the longest rather than in none.
    for (const Case& c :
         {Case{0, 1, "0"}, Case{5, 1, "5"}, Case{10, 2, "10"}, Case{95, 2, "95"}, Case{100, 3, "100"},
          Case{2050, 4, "2050"}, Case{12345, 4, "12345"}, Case{5, 1, "5"}}) {
        tip->UpdateCoin(c.count);
        EXPECT_EQ(ShownLayouts(), std::vector<int>{c.layout}) << c.count;
        EXPECT_EQ(tip->Shown(), c.text);
    }
}

TEST_F(CoinLabel, WithoutALayoutOfItsLengthTheShortestThatHoldsItShows) {
    // Layouts for 1 and 3 digits only.
    tip->TipUnits.erase(tip->TipUnits.begin() + 1);
    // With the two-digit layout already erased, the last one left is the four-digit one, so
    // removing it leaves 1 and 3. The number 10 then goes up to the three-digit layout, and 1000,
    // too long for either, falls back to the same one.
    tip->TipUnits.pop_back();
    scene.Tick(kFrame);
    tip->UpdateCoin(10);
    EXPECT_EQ(ShownLayouts(), std::vector<int>{3});
    tip->UpdateCoin(1000);
    EXPECT_EQ(ShownLayouts(), std::vector<int>{3});
    EXPECT_EQ(tip->Shown(), "1000");
    tip->TipUnits.clear();
    tip->UpdateCoin(5);  // nothing to show it in: nothing happens
}

// A screen label: an icon 20 wide and a number on a label at the canvas's centre.
class ScreenCoinLabel : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
        canvas = &uitest::MakeCanvas(scene);
        label = &uitest::MakeBox(scene, *canvas, "Label", {0, 0}, {300, 100}, false);
        icon = &uitest::MakeBox(scene, *label, "Icon", {0, 0}, {20, 20}, false);
        eng::GameObject& n = scene.CreateObject("Number", label);
        number = &n.AddComponent<eng::RectTransform>();
        // The width of 40 matters only to labels made with fit off; with fit on, the rectangle
        // takes its text's width instead.
        number->SetSizeDelta({40, 60});
        text = &n.AddComponent<eng::Text>();
        text->fontSize = 48;
    }
    // Puts the label component under test on the shared label object and wires it to the icon and
    // number. It serves both label classes because they have the same field names. The gap is
    // fixed at 10, and the wiring must be done before the first UpdateCoin or SetTipEnable.
    template <class Label>
    Label& Make(bool fit) {
        auto& l = label->AddComponent<Label>();
        l.CoinIconRectTrf = icon->GetComponent<eng::RectTransform>();
        l.CoinTextRectTrf = number;
        l.CoinText = text;
        l.MidSpace = 10;
        l.FitNumber = fit;
        return l;
    }
    eng::UIRect On(const eng::GameObject& o) { return On(*o.GetComponent<eng::RectTransform>()); }
    eng::UIRect On(const eng::RectTransform& r) {
        // Layout is brought up to date first, so the rectangle reflects a size or position changed
        // since the last pass.
        scene.System<eng::CanvasSystem>().SyncLayout();
        return r.ScreenRect();
    }

    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
    eng::GameObject* label = nullptr;
    eng::GameObject* icon = nullptr;
    eng::RectTransform* number = nullptr;
    eng::Text* text = nullptr;
};

// Icon, gap and number are 20 + 10 + 40 = 70 wide, so the pair runs from -35 to 35 about the
// label's centre. The icon's centre is then -35 + 10 = -25 and the number's 35 - 20 = 15.
TEST_F(ScreenCoinLabel, ANumberFortyWideSitsAtFifteenAndTheIconAtMinusTwentyFive) {
    Make<CoinAdaptive>(false).UpdateCoin(7);
    scene.Tick(kFrame);
    EXPECT_EQ(text->text, "7");
    EXPECT_FLOAT_EQ(number->AnchoredPosition().x, 15);
    EXPECT_FLOAT_EQ(icon->GetComponent<eng::RectTransform>()->AnchoredPosition().x, -25);
}

TEST_F(ScreenCoinLabel, ThePairStaysCentredAsTheNumberGrows) {
    CoinAdaptive& coins = Make<CoinAdaptive>(true);
    // Taken once, before any count is set, because the label itself must not move while its
    // contents change width.
    const float centre = On(*label).Center().x;
    float last = 0;
    for (int64_t count : {int64_t{5}, int64_t{150}, int64_t{12345}, int64_t{2147483647}, int64_t{0}}) {
        SCOPED_TRACE(count);
        coins.UpdateCoin(count);
        scene.Tick(kFrame);
        const eng::UIRect i = On(*icon), n = On(*number);
        EXPECT_NEAR(n.size.x, text->PreferredWidth(), 0.01f) << "the number's rectangle is its text's width";
        EXPECT_NEAR(n.min.x - i.Max().x, 10, 0.01f) << "the gap between them";
        EXPECT_NEAR((i.min.x + n.Max().x) / 2, centre, 0.01f) << "centred on the label";
        // Guards the checks above against a rectangle that never changes: each count must give a
        // width different from the one before, and the first must not be zero. Ending on 0 after
        // ten digits covers shrinking as well as growing.
        EXPECT_NE(n.size.x, last);
        last = n.size.x;
    }
}

TEST_F(ScreenCoinLabel, TheTipShowsItsNumberAndHides) {
    eng::GameObject& root = scene.CreateObject("Root", label);
    CoinTip& tip = Make<CoinTip>(true);
    // Root is a separate child, and neither the icon nor the number is under it, so this test sees
    // Root switched on and off while the two rectangles are measured on their own.
    tip.Root = &root;
    root.SetActive(false);
    ASSERT_EQ(CoinTip::Instance(), &tip);
    tip.SetTipEnable({0, 0, 0}, 25);
    scene.Tick(kFrame);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_EQ(text->text, "25");
    const eng::UIRect i = On(*icon), n = On(*number);
    EXPECT_NEAR(n.min.x - i.Max().x, 10, 0.01f);
    tip.CloseCoinTip();
    EXPECT_FALSE(root.ActiveInHierarchy());
}

}  // namespace
