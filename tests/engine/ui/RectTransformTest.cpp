#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class RectTransformTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

void ExpectVec2(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Rectangles overlap only where they share area: touching along an edge or a corner is not it.
TEST_F(RectTransformTest, RectanglesOverlapOnlyWhereTheyShareArea) {
    const eng::UIRect a{{0, 0}, {100, 50}};
    const struct {
        eng::UIRect b;
        bool overlaps;
        const char* what;
    } cases[] = {
        {{{50, 25}, {100, 50}}, true, "crossing a corner"},
        {{{10, 10}, {20, 20}}, true, "inside"},
        {{{-10, -10}, {200, 200}}, true, "around"},
        {{{100, 0}, {50, 50}}, false, "beside, sharing the right edge"},
        {{{0, 50}, {100, 10}}, false, "below, sharing the bottom edge"},
        {{{100, 50}, {10, 10}}, false, "touching a corner"},
        {{{300, 300}, {10, 10}}, false, "apart"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.Overlaps(c.b), c.overlaps) << c.what;
        EXPECT_EQ(c.b.Overlaps(a), c.overlaps) << c.what << ", asked the other way";
    }
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vec2 screen;
        eng::CanvasScaleRule rule;
        float scale;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1920}, eng::CanvasScaleRule::Expand, 1.0f, {1080, 1920}},
        {{720, 1280}, eng::CanvasScaleRule::Expand, 720.0f / 1080, {1080, 1920}},
        {{1080, 2400}, eng::CanvasScaleRule::Expand, 1.0f, {1080, 2400}},         // taller phone: taller canvas
        {{1536, 2048}, eng::CanvasScaleRule::Expand, 2048.0f / 1920, {1440, 1920}},  // tablet: wider canvas
        {{1080, 2400}, eng::CanvasScaleRule::MatchHeight, 1.25f, {864, 1920}},
        {{1536, 2048}, eng::CanvasScaleRule::MatchWidth, 1536.0f / 1080, {1080, 1440}},
    };
    eng::GameObject& canvasObject = uitest::MakeCanvas(scene);
    auto& canvas = *canvasObject.GetComponent<eng::Canvas>();
    auto& rect = *canvasObject.GetComponent<eng::RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " rule " << static_cast<int>(c.rule));
        canvas.scaleRule = c.rule;
        scene.System<eng::CanvasSystem>().SetScreenSize(c.screen + Vec2(1));  // force a refit
        scene.System<eng::CanvasSystem>().SetScreenSize(c.screen);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        ExpectVec2(rect.Size(), c.canvasSize, 0.01f);
        Vec3 corners[4];
        rect.GetWorldCorners(corners);  // the canvas covers the screen exactly, in pixels
        ExpectVec2(Vec2(corners[0]), Vec2(0, 0), 0.01f);
        ExpectVec2(Vec2(corners[2]), c.screen, 0.01f);
        ExpectVec2(rect.ScreenRect().size, c.screen, 0.01f);
    }
}

TEST_F(RectTransformTest, AnchoredElementsKeepTheirPlaceWhenTheParentResizes) {
    scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
    eng::GameObject& canvas = uitest::MakeCanvas(scene);
    // A bar hung from the top edge, 100 units below it, and a panel that fills the canvas.
    eng::GameObject& bar = scene.CreateObject("Bar", &canvas);
    auto& b = bar.AddComponent<eng::RectTransform>();
    b.SetAnchors({0.5f, 1}, {0.5f, 1});
    b.SetPivot({0.5f, 1});
    b.SetSizeDelta({400, 80});
    b.SetAnchoredPosition({0, -100});
    eng::GameObject& panel = scene.CreateObject("Panel", &canvas);
    auto& p = panel.AddComponent<eng::RectTransform>();
    p.SetAnchors({0, 0}, {1, 1});
    p.SetSizeDelta({-40, -40});
    p.SetAnchoredPosition({0, 0});

    EXPECT_NEAR(bar.GetTransform().LocalPosition().y, 960 - 100, 1e-3f);
    ExpectVec2(p.Size(), {1040, 1880});

    scene.System<eng::CanvasSystem>().SetScreenSize({1080, 2400});
    ExpectVec2(b.AnchoredPosition(), {0, -100});
    EXPECT_NEAR(bar.GetTransform().LocalPosition().y, 1200 - 100, 1e-3f);  // followed the top edge
    ExpectVec2(p.Size(), {1040, 2360});
    Vec3 corners[4];
    b.GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 2400 - 100, 1e-2f);  // upper-left corner, in screen pixels

    // A tween or game code moving the local position moves the anchored position with it.
    bar.GetTransform().SetLocalPosition({30, 1000, 0});
    ExpectVec2(b.AnchoredPosition(), {30, -200});
    scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
    ExpectVec2(b.AnchoredPosition(), {30, -200});
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPlacementInTheNewParent) {
    eng::GameObject& canvas = uitest::MakeCanvas(scene);
    eng::GameObject& holder = scene.CreateObject("Holder");  // not a UI object: no rectangle
    eng::GameObject& panel = scene.CreateObject("Panel", &holder);
    auto& p = panel.AddComponent<eng::RectTransform>();
    p.SetAnchors({0, 1}, {0, 1});
    p.SetAnchoredPosition({50, -50});
    panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    ExpectVec2(p.AnchoredPosition(), {50, -50});
    ExpectVec2(Vec2(panel.GetTransform().LocalPosition()), {-540 + 50, 960 - 50});
}

TEST_F(RectTransformTest, ScreenPointsRoundTripThroughScaledAndRotatedRectangles) {
    scene.System<eng::CanvasSystem>().SetScreenSize({720, 1280});  // canvas scale 2/3
    eng::GameObject& canvas = uitest::MakeCanvas(scene);
    eng::GameObject& box = uitest::MakeBox(scene, canvas, "Box", {100, -200}, {300, 200});
    box.GetTransform().SetLocalEulerAngles({0, 0, 30});
    box.GetTransform().SetLocalScale({2, 1, 1});
    const auto& rect = *box.GetComponent<eng::RectTransform>();

    for (Vec2 local : {Vec2(0, 0), Vec2(-149, -99), Vec2(149, 99), Vec2(20, -60)}) {
        const Vec3 world = box.GetTransform().TransformPoint(Vec3(local, 0));
        const Vec2 screen = eng::RectTransformUtility::WorldToScreenPoint(nullptr, world);
        Vec2 back;
        ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, back));
        ExpectVec2(back, local, 1e-2f);
        EXPECT_TRUE(eng::RectTransformUtility::RectangleContainsScreenPoint(rect, screen, nullptr));
    }
    // The centre of the box on screen: canvas centre + (100, -200) canvas units × 2/3.
    Vec2 local;
    ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rect, Vec2(360 + 100 * 2.0f / 3, 640 - 200 * 2.0f / 3), nullptr, local));
    ExpectVec2(local, {0, 0}, 1e-2f);
    EXPECT_FALSE(eng::RectTransformUtility::RectangleContainsScreenPoint(rect, {5, 5}, nullptr));
}

TEST_F(RectTransformTest, WorldRectanglesConvertThroughACamera) {
    // A perspective camera at the origin looking along +z (left-handed world, GL clip space).
    const eng::Mat4 flipZ = glm::scale(eng::Mat4(1.0f), Vec3(1, 1, -1));
    eng::ScreenView view;
    view.worldToClip = glm::perspective(glm::radians(60.0f), 1080.0f / 1920.0f, 0.3f, 100.0f) * flipZ;
    view.pixelRect = {0, 0, 1080, 1920};

    eng::GameObject& board = scene.CreateObject("Board");
    auto& rect = board.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({4, 2});
    board.GetTransform().SetPosition({1, 0.5f, 10});
    board.GetTransform().SetEulerAngles({0, 20, 0});

    const Vec3 world = board.GetTransform().TransformPoint({1.5f, -0.5f, 0});
    const Vec2 screen = eng::RectTransformUtility::WorldToScreenPoint(&view, world);
    Vec2 local;
    ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, &view, local));
    ExpectVec2(local, {1.5f, -0.5f}, 1e-3f);
    // The screen centre looks straight ahead: the board's plane is met, left of its centre.
    ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {540, 960}, &view, local));
    EXPECT_LT(local.x, 0);
}


// The layout pass at the start of each frame moves only what changed. Positions are read from the
// Transform, which (unlike the rect's own getters) does not catch up by itself: what they show is
// the pass's work.
class LayoutPassTest : public RectTransformTest {
protected:
    void SetUp() override {
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
        eng::GameObject& canvas = uitest::MakeCanvas(scene);
        // A panel filling the canvas, a bar hung 100 units below the panel's top edge, and a box
        // that has nothing to do with either.
        eng::GameObject& panelObject = scene.CreateObject("Panel", &canvas);
        panel = &panelObject.AddComponent<eng::RectTransform>();
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({0, 0});
        eng::GameObject& barObject = scene.CreateObject("Bar", &panelObject);
        bar = &barObject.AddComponent<eng::RectTransform>();
        HangFromTop(*bar, {400, 80});
        uitest::MakeBox(scene, canvas, "Box", {0, 0}, {50, 50});
        scene.Tick(0.016f);
    }
    static void HangFromTop(eng::RectTransform& r, Vec2 size) {
        r.SetAnchors({0.5f, 1}, {0.5f, 1});
        r.SetPivot({0.5f, 1});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition({0, -100});
    }
    float WorldTop(const eng::RectTransform& r) const { return r.GetTransform().Position().y; }
    int LaidOut() { return scene.System<eng::CanvasSystem>().RectsLaidOutLastPass(); }

    eng::RectTransform* panel = nullptr;
    eng::RectTransform* bar = nullptr;
};

TEST_F(LayoutPassTest, NothingChangedNothingIsLaidOut) {
    EXPECT_NEAR(WorldTop(*bar), 1920 - 100, 1e-3f);
    scene.Tick(0.016f);
    EXPECT_EQ(LaidOut(), 0);
    bar->GetTransform().SetLocalPosition({10, 850, 0});  // a tween's move is no layout change
    panel->SetSizeDelta({0, 0});                         // nor is a size set to what it was
    scene.Tick(0.016f);
    EXPECT_EQ(LaidOut(), 0);
    EXPECT_NEAR(WorldTop(*bar), 960 + 850, 1e-3f);
}

TEST_F(LayoutPassTest, AResizedOrRepivotedParentLaysItsChildrenOutAgain) {
    // 200 units taller, about its centre: the top edge rises by 100.
    panel->SetSizeDelta({0, 200});
    scene.Tick(0.016f);
    EXPECT_NEAR(WorldTop(*bar), 1920 + 100 - 100, 1e-3f);
    EXPECT_EQ(LaidOut(), 2) << "the panel and its bar, not the box beside them";

    // Pivoted on its bottom edge, keeping its anchored position (measured from the matching point
    // of its anchor box, now the canvas's bottom edge): the panel stands on the screen's bottom,
    // 2120 tall, and the bar hangs 100 below its top.
    panel->SetPivot({0.5f, 0});
    scene.Tick(0.016f);
    EXPECT_NEAR(WorldTop(*bar), 2120 - 100, 1e-3f);
}

TEST_F(LayoutPassTest, AMovedSubtreeAndOneBelowAPlainObjectAreLaidOut) {
    // A card with its own top bar, made outside any canvas, then moved in under the panel.
    eng::GameObject& cardObject = scene.CreateObject("Card");
    auto& card = cardObject.AddComponent<eng::RectTransform>();
    card.SetAnchors({0, 0}, {1, 1});
    card.SetSizeDelta({0, 0});
    eng::GameObject& stripObject = scene.CreateObject("Strip", &cardObject);
    auto& strip = stripObject.AddComponent<eng::RectTransform>();
    HangFromTop(strip, {100, 20});
    scene.Tick(0.016f);
    cardObject.GetTransform().SetParent(&panel->GetGameObject().GetTransform(), false);
    scene.Tick(0.016f);
    EXPECT_NEAR(WorldTop(strip), 1920 - 100, 1e-3f) << "the card now fills the panel";

    // Under an object without a rect, the mark still reaches the canvas.
    eng::GameObject& holder = scene.CreateObject("Holder", &panel->GetGameObject());
    eng::GameObject& boxObject = scene.CreateObject("Held", &holder);
    auto& held = boxObject.AddComponent<eng::RectTransform>();
    held.SetSizeDelta({300, 300});
    eng::GameObject& tagObject = scene.CreateObject("Tag", &boxObject);
    auto& tag = tagObject.AddComponent<eng::RectTransform>();
    HangFromTop(tag, {10, 10});
    scene.Tick(0.016f);
    held.SetSizeDelta({300, 500});  // its top edge rises by 100 about its centre
    scene.Tick(0.016f);
    EXPECT_NEAR(WorldTop(tag), 960 + 250 - 100, 1e-3f);
}

TEST_F(LayoutPassTest, ARectGoingLaysItsChildrenOutFromTheRectAboveIt) {
    // A frame 600 tall in the panel, with the bar moved into it; the frame's rect then goes, and
    // the bar hangs from the object above it, which has no rect: from the local origin.
    eng::GameObject& frameObject = scene.CreateObject("Frame", &panel->GetGameObject());
    auto& frame = frameObject.AddComponent<eng::RectTransform>();
    frame.SetSizeDelta({600, 600});
    bar->GetGameObject().GetTransform().SetParent(&frameObject.GetTransform(), false);
    scene.Tick(0.016f);
    EXPECT_NEAR(WorldTop(*bar), 960 + 300 - 100, 1e-3f);
    scene.Destroy(frame);
    scene.Tick(0.016f);
    scene.Tick(0.016f);
    EXPECT_NEAR(WorldTop(*bar), 960 - 100, 1e-3f);
}

}  // namespace
