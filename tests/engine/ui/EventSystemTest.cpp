#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

using eng::PointerPhase;
using eng::Vec2;
using Log = std::vector<std::string>;
using uitest::EventRecorder;

using uitest::Px;

class EventSystemTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.System<eng::EventSystem>();
        canvas = &uitest::MakeCanvas(scene);
    }
    void Tap(Vec2 pos, int id = 0) {
        uitest::Push(scene, id, PointerPhase::Down, Px(pos));
        uitest::Push(scene, id, PointerPhase::Up, Px(pos));
        scene.Tick(0.016f);
    }
    eng::GameObject& Box(const char* name, Vec2 pos, Vec2 size, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = uitest::MakeBox(scene, parent ? *parent : *canvas, name, pos, size);
        o.AddComponent<EventRecorder>(log);
        return o;
    }
    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
    Log log;
};

TEST_F(EventSystemTest, TheTopmostElementTakesThePointer) {
    Box("Back", {0, 0}, {400, 400});
    eng::GameObject& front = Box("Front", {50, 0}, {200, 200});  // later sibling: on top
    eng::GameObject& badge = Box("Badge", {70, 0}, {40, 40}, &front);  // at 100..140 on the canvas

    Tap({50, 0});
    EXPECT_EQ(log, (Log{"Front.enter", "Front.down", "Front.up", "Front.click", "Front.exit"}))
        << "the box below is a sibling, not an ancestor: it hears nothing";
    log.clear();
    Tap({-150, 0});  // only the back box is there
    EXPECT_EQ(log, (Log{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
    log.clear();
    Tap({120, 0});  // the child is over its parent
    EXPECT_EQ(log, (Log{"Badge.enter", "Front.enter", "Badge.down", "Badge.up", "Badge.click", "Badge.exit",
                        "Front.exit"}));
    log.clear();

    // Not a raycast target, switched off, or a graphic disabled: the pointer goes through.
    badge.GetComponent<eng::Image>()->raycastTarget = false;
    front.GetComponent<eng::Image>()->SetEnabled(false);
    Tap({120, 0});
    EXPECT_EQ(log.at(1), "Back.down");
    log.clear();
    front.GetComponent<eng::Image>()->SetEnabled(true);
    badge.GetComponent<eng::Image>()->raycastTarget = true;
    front.SetActive(false);
    Tap({120, 0});
    EXPECT_EQ(log.at(1), "Back.down");
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrderAndNeedARaycaster) {
    Box("Low", {0, 0}, {400, 400});
    eng::GameObject& high = uitest::MakeCanvas(scene, "High", 10);
    high.GetTransform().SetAsFirstSibling();  // sibling order among canvases does not matter
    Box("Top", {0, 0}, {100, 100}, &high);
    eng::GameObject& silent = uitest::MakeCanvas(scene, "Silent", 20, /*raycaster=*/false);
    Box("Unreachable", {0, 0}, {1000, 1000}, &silent);

    EXPECT_EQ(scene.System<eng::CanvasSystem>().Raycast(Px({0, 0})).object->Name(), "Top");
    EXPECT_EQ(scene.System<eng::CanvasSystem>().Raycast(Px({150, 0})).object->Name(), "Low");

    // A nested canvas with its own sorting order lifts its subtree above a higher sibling canvas.
    eng::GameObject& lifted = Box("Lifted", {0, 0}, {300, 300});
    auto& nested = lifted.AddComponent<eng::Canvas>();
    nested.overrideSorting = true;
    nested.sortingOrder = 15;
    lifted.AddComponent<eng::GraphicRaycaster>();
    EXPECT_EQ(scene.System<eng::CanvasSystem>().Raycast(Px({0, 0})).object->Name(), "Lifted");
    // With an order below its parent's it sinks under its own later-drawn parent canvas instead.
    nested.sortingOrder = -5;
    EXPECT_EQ(scene.System<eng::CanvasSystem>().Raycast(Px({120, 0})).object->Name(), "Low");
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    Box("A", {-200, 0}, {100, 100});
    Box("B", {200, 0}, {100, 100});
    uitest::Push(scene, 0, PointerPhase::Down, Px({-200, 0}));
    uitest::Push(scene, 0, PointerPhase::Move, Px({200, 0}));
    uitest::Push(scene, 0, PointerPhase::Up, Px({200, 0}));
    scene.Tick(0.016f);
    // A took the press and the drag; the release over B drops on B and clicks nobody.
    EXPECT_EQ(log, (Log{"A.enter", "A.down", "A.exit", "B.enter", "A.begindrag", "A.drag", "A.up", "B.drop",
                        "A.enddrag", "B.exit"}));

    // Press and release split over two frames, moving away and back: still a click.
    log.clear();
    eng::GameObject& c = uitest::MakeBox(scene, *canvas, "C", {0, 300}, {200, 200});
    c.AddComponent<uitest::ClickOnly>(log);
    uitest::Push(scene, 0, PointerPhase::Down, Px({0, 300}));
    scene.Tick(0.016f);
    uitest::Push(scene, 0, PointerPhase::Move, Px({500, 300}));
    uitest::Push(scene, 0, PointerPhase::Move, Px({10, 310}));
    scene.Tick(0.016f);
    uitest::Push(scene, 0, PointerPhase::Up, Px({10, 310}));
    scene.Tick(0.016f);
    EXPECT_EQ(log, (Log{"C.click"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndFollowsThePointerOutside) {
    Box("Pad", {0, 0}, {200, 200});
    Box("Other", {0, 400}, {200, 200});
    uitest::Push(scene, 0, PointerPhase::Down, Px({0, 0}));
    uitest::Push(scene, 0, PointerPhase::Move, Px({5, 5}));  // within 10 px: no drag yet
    scene.Tick(0.016f);
    EXPECT_EQ(log, (Log{"Pad.enter", "Pad.down"}));
    log.clear();
    uitest::Push(scene, 0, PointerPhase::Move, Px({0, 150}));   // out of the pad, over nothing
    uitest::Push(scene, 0, PointerPhase::Move, Px({0, 400}));   // over another element
    uitest::Push(scene, 0, PointerPhase::Up, Px({0, 400}));
    scene.Tick(0.016f);
    EXPECT_EQ(log, (Log{"Pad.exit", "Pad.begindrag", "Pad.drag", "Other.enter", "Pad.drag", "Pad.up", "Other.drop",
                        "Pad.enddrag", "Other.exit"}));
}

TEST_F(EventSystemTest, ADragTakesThePressFromAButtonInside) {
    // A button inside a draggable list: dragging releases the button without a click.
    eng::GameObject& list = Box("List", {0, 0}, {600, 600});
    eng::GameObject& item = uitest::MakeBox(scene, list, "Item", {0, 0}, {100, 100});
    item.AddComponent<uitest::PressClick>(log);
    uitest::Push(scene, 0, PointerPhase::Down, Px({0, 0}));
    uitest::Push(scene, 0, PointerPhase::Move, Px({0, 50}));
    uitest::Push(scene, 0, PointerPhase::Up, Px({0, 0}));
    scene.Tick(0.016f);
    EXPECT_EQ(log, (Log{"List.enter", "Item.down", "List.begindrag", "Item.up", "List.drag", "List.drop",
                        "List.enddrag", "List.exit"}));
    log.clear();
    Tap({0, 0});  // a plain tap clicks it
    EXPECT_EQ(log, (Log{"List.enter", "Item.down", "Item.up", "Item.click", "List.exit"}));
}

TEST_F(EventSystemTest, ASecondFingerIsIgnoredWithoutMultiTouch) {
    Box("Left", {-300, 0}, {200, 200});
    Box("Right", {300, 0}, {200, 200});
    auto& events = scene.System<eng::EventSystem>();
    events.multiTouchEnabled = false;
    uitest::Push(scene, 0, PointerPhase::Down, Px({-300, 0}));
    uitest::Push(scene, 1, PointerPhase::Down, Px({300, 0}));
    uitest::Push(scene, 1, PointerPhase::Up, Px({300, 0}));
    uitest::Push(scene, 0, PointerPhase::Up, Px({-300, 0}));
    scene.Tick(0.016f);
    EXPECT_EQ(log, (Log{"Left.enter", "Left.down", "Left.up", "Left.click", "Left.exit"}));

    log.clear();
    events.multiTouchEnabled = true;
    uitest::Push(scene, 0, PointerPhase::Down, Px({-300, 0}));
    uitest::Push(scene, 1, PointerPhase::Down, Px({300, 0}));
    uitest::Push(scene, 1, PointerPhase::Up, Px({300, 0}));
    uitest::Push(scene, 0, PointerPhase::Up, Px({-300, 0}));
    scene.Tick(0.016f);
    EXPECT_EQ(log, (Log{"Left.enter", "Left.down", "Right.enter", "Right.down", "Right.up", "Right.click",
                        "Right.exit", "Left.up", "Left.click", "Left.exit"}));
    EXPECT_TRUE(scene.System<eng::PointerInput>().MultiTouchWanted()) << "the platform is asked for every finger";
    events.multiTouchEnabled = false;
    scene.Tick(0.016f);
    EXPECT_FALSE(scene.System<eng::PointerInput>().MultiTouchWanted());
}

TEST_F(EventSystemTest, AnElementDestroyedWhilePressedIsForgotten) {
    eng::GameObject& doomed = Box("Doomed", {0, 0}, {200, 200});
    uitest::Push(scene, 0, PointerPhase::Down, Px({0, 0}));
    scene.Tick(0.016f);
    scene.Destroy(doomed);
    scene.Tick(0.016f);  // freed at the end of this frame
    log.clear();
    Box("Fresh", {0, 0}, {200, 200});
    uitest::Push(scene, 0, PointerPhase::Up, Px({0, 0}));
    scene.Tick(0.016f);
    EXPECT_EQ(log, Log{}) << "neither the freed element nor the new one hears the old press";
    EXPECT_EQ(scene.System<eng::EventSystem>().Pointer(0), nullptr);
}

// A panel torn down in Update while a finger holds one of its buttons, and a replacement made in
// the same destroy pass (by another object's OnDestroy): the replacement may sit where the old
// button was freed, and must not hear the old press.
TEST_F(EventSystemTest, AnElementMadeWhereAPressedOneWasFreedDoesNotHearThePress) {
    struct Replacer : eng::Component {
        Log* log = nullptr;
        eng::GameObject* canvas = nullptr;
        eng::GameObject* doomed = nullptr;
        eng::GameObject** made = nullptr;  // the test's, as this component is gone with its object
        void Update() override {
            GetScene().Destroy(*doomed);  // freed first in the pass, the replacement made after it
            GetScene().Destroy(GetGameObject());
        }
        void OnDestroy() override {
            *made = &uitest::MakeBox(GetScene(), *canvas, "Fresh", {0, 0}, {200, 200});
            (*made)->AddComponent<EventRecorder>(*log);
        }
    };
    // The allocator decides whether the replacement lands on the freed memory (a sanitizer's does
    // not; the plain build's does); the press is forgotten either way.
    for (int round = 0; round < 8; ++round) {
        eng::GameObject& pressed = Box("Pressed", {0, 0}, {200, 200});
        uitest::Push(scene, 0, PointerPhase::Down, Px({0, 0}));
        scene.Tick(0.016f);
        eng::GameObject* fresh = nullptr;
        auto& replacer = scene.CreateObject("Holder").AddComponent<Replacer>();
        replacer.log = &log;
        replacer.canvas = canvas;
        replacer.doomed = &pressed;
        replacer.made = &fresh;
        scene.Tick(0.016f);  // Start
        scene.Tick(0.016f);  // Update: both destroyed
        ASSERT_NE(fresh, nullptr);
        log.clear();
        uitest::Push(scene, 0, PointerPhase::Up, Px({0, 0}));
        scene.Tick(0.016f);
        EXPECT_EQ(log, Log{}) << "the new element was never pressed";
        EXPECT_EQ(scene.System<eng::EventSystem>().Pointer(0), nullptr);
        scene.Destroy(*fresh);
        scene.Tick(0.016f);
    }
}

}  // namespace
