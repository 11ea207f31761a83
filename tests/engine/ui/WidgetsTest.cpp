/*
 * Drives buttons, input fields, grid layouts and filled images in a live scene and checks what a
 * user or calling code would see. Taps are queued as pointer events and reach the widgets when the
 * scene ticks, while typed text and edit keys go to the event system and show their effect without
 * a frame. Tap positions are canvas units from the centre of a 1080 × 1920 screen and are turned
 * into pixels on the way in. An input field has to be tapped before it takes text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

using eng::PointerPhase;
using eng::Vec2;

using uitest::Px;

class WidgetsTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.System<eng::EventSystem>();
        canvas = &uitest::MakeCanvas(scene);
    }
    // Queues a press and a release at the same spot, then runs the one frame that delivers both,
    // so callers can check results straight after. {0, 500} becomes the pixel (540, 1460).
    void Tap(Vec2 pos) {
        uitest::Push(scene, 0, PointerPhase::Down, Px(pos));
        uitest::Push(scene, 0, PointerPhase::Up, Px(pos));
        scene.Tick(0.016f);
    }
    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ButtonCallsItsListenersInOrderWhileInteractable) {
    eng::GameObject& go = uitest::MakeBox(scene, *canvas, "Play", {0, 0}, {300, 120});
    auto& button = go.AddComponent<eng::Button>();
    // The label and an icon on top of the button leave the click to it.
    eng::GameObject& label = scene.CreateObject("Label", &go);
    label.AddComponent<eng::Text>().text = "Play";
    uitest::MakeBox(scene, go, "Icon", {100, 0}, {60, 60});

    std::vector<std::string> calls;
    // Declared ahead of the listener that captures it by reference: the id is known only once
    // AddListener returns, and the listener reads it later, when a click comes.
    uint32_t second = 0;
    button.AddListener([&] { calls.push_back("first"); });
    // Changes the listener list from inside a call. The click under way must neither skip a
    // listener nor call the one just added, hence "first", "second" and no "third" after the first
    // tap.
    second = button.AddListener([&] {
        calls.push_back("second");
        button.RemoveListener(second);  // takes effect from the next click
        button.AddListener([&] { calls.push_back("third"); });
    });
    // The icon spans 70 to 130 across, so this press lands on it. It is a raycast target by
    // default, and the click still has to reach the button on its parent.
    Tap({100, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // "second" is gone and does not run again, so "third" was added just once.
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    button.interactable = false;
    Tap({0, 0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileSelected) {
    eng::GameObject& go = uitest::MakeBox(scene, *canvas, "Name", {0, 0}, {400, 100});
    eng::GameObject& shown = scene.CreateObject("Shown", &go);
    auto& label = shown.AddComponent<eng::Text>();
    // Nothing here ties the field to its label: the field is expected to show its text in the Text
    // found on its child.
    auto& field = go.AddComponent<eng::InputField>();
    // The limit counts characters, not bytes: "héllo" is 5 characters in 6 bytes.
    field.characterLimit = 5;
    std::vector<std::string> changes, ends;
    field.onValueChanged.push_back([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.push_back([&](const std::string& t) { ends.push_back(t); });
    auto& events = scene.System<eng::EventSystem>();

    // Text sent while nothing is selected is dropped, not kept for later: it does not turn up
    // after the tap either.
    events.SubmitText("ignored");  // nothing selected yet
    EXPECT_EQ(field.GetText(), "");
    Tap({0, 0});
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(events.WantsTextInput());
    events.SubmitText("h\xC3\xA9");  // "hé"
    events.SubmitText("llo!");       // cut at 5 characters
    EXPECT_EQ(field.GetText(), "h\xC3\xA9llo");
    EXPECT_EQ(label.text, "h\xC3\xA9llo");
    events.SubmitKey(eng::EditKey::Backspace);
    events.SubmitKey(eng::EditKey::Backspace);
    events.SubmitKey(eng::EditKey::Backspace);
    events.SubmitKey(eng::EditKey::Backspace);  // removes the two-byte é whole
    EXPECT_EQ(field.GetText(), "h");
    // One entry for each call that changed the text, holding the text after the change. The
    // submission cut at the limit counts once, and the ignored one not at all.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9", "h\xC3\xA9llo", "h\xC3\xA9ll", "h\xC3\xA9l",
                                                 "h\xC3\xA9", "h"}));
    // The field is 100 tall about the centre, so it ends at 50 and this press misses it.
    Tap({0, 500});  // a press elsewhere ends the edit
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"h"}));
    events.SubmitText("x");
    EXPECT_EQ(field.GetText(), "h");
}

TEST_F(WidgetsTest, InputFieldKeepsTypedTextValidAndDropsControlCharacters) {
    eng::GameObject& go = uitest::MakeBox(scene, *canvas, "Name", {0, 0}, {400, 100});
    auto& field = go.AddComponent<eng::InputField>();
    auto& events = scene.System<eng::EventSystem>();
    Tap({0, 0});
    ASSERT_TRUE(field.IsFocused());
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // Some literals are split in two because a hex escape in C++ takes in every hex digit that
    // follows: "\xF0ab" would read as one oversized escape, while "\xF0" "ab" is three bytes.
    struct Case {
        const char* typed;
        int backspaces;
        std::string kept;
    } cases[] = {
        {"a\x80", 0, "a" + bad},                   // a stray continuation byte
        {"a\x80", 1, "a"},                         // and one Backspace takes only it
        {"\xF0" "ab", 0, bad + "ab"},              // a cut-short sequence keeps what follows
        {"\xC0\xAF", 0, bad + bad},               // an overlong '/' is not a '/'
        {"a\tb\x07" "c\x7F\r\n", 0, "abc"},    // control characters
        {"\xC2\x85x", 0, "x"},                    // a C1 control (next line)
        {"h\xC3\xA9", 1, "h"},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control and broken bytes, which keeps the trace of a failure
        // readable.
        SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
        // Empties the field so that cases do not add up. The focus gained by the single tap before
        // the loop lasts through all of them.
        field.SetText("");
        events.SubmitText(c.typed);
        for (int i = 0; i < c.backspaces; ++i) events.SubmitKey(eng::EditKey::Backspace);
        EXPECT_EQ(field.GetText(), c.kept);
    }
    // Text set by code is kept valid UTF-8 too.
    field.SetText("ok\xE2\x82");
    // The two bytes are the start of a three-byte sequence and become one replacement character
    // together, unlike the overlong pair above, which becomes two.
    EXPECT_EQ(field.GetText(), "ok" + bad);
    field.SetTextWithoutNotify("\x80");
    EXPECT_EQ(field.GetText(), bad);
}

TEST_F(WidgetsTest, GridLaysActiveChildrenOutRowByRow) {
    eng::GameObject& grid = scene.CreateObject("Grid", canvas);
    auto& rect = grid.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({700, 500});
    std::vector<eng::GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&uitest::MakeBox(scene, grid, "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    // An inactive child takes no cell, so cell 2 moves up into the second column.
    cells[1]->SetActive(false);
    auto& layout = grid.AddComponent<eng::GridLayoutGroup>();
    layout.cellSize = {200, 100};
    layout.spacing = {10, 20};
    // The expected centres below show 15 as the inset on the left and 5 as the one at the top.
    layout.padding = {15, 0, 5, 0};
    layout.LayoutNow();

    // Flexible columns: (700 - 15 + 10) / 210 → 3 per row. Active cells 0, 2, 3 | 4.
    EXPECT_EQ(layout.ColumnCount(4), 3);
    // Averages two opposite corners to get the centre in pixels, takes off the screen centre, then
    // adds half of the 700 × 500 grid to measure from its top-left corner. Y grows upwards, so
    // places inside the grid have a negative y.
    auto centre = [&](int i) {
        eng::Vec3 c[4];
        cells[i]->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
        return (Vec2(c[0]) + Vec2(c[2])) * 0.5f - Vec2(540, 960) + Vec2(350, -250);  // from the grid's top-left
    };
    auto expectNear = [](Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    };
    // Columns are 200 + 10 = 210 apart and rows 100 + 20 = 120. Cell 4 is the fourth active one
    // and starts the second row, its centre 5 + 120 + 50 = 175 down.
    expectNear(centre(0), {15 + 100, -(5 + 50)});
    expectNear(centre(2), {15 + 210 + 100, -(5 + 50)});
    expectNear(centre(3), {15 + 420 + 100, -(5 + 50)});
    expectNear(centre(4), {15 + 100, -(5 + 120 + 50)});
    EXPECT_EQ(cells[4]->GetComponent<eng::RectTransform>()->Size(), Vec2(200, 100));

    // A count above 0 fixes the columns. With all five cells active the rows are 0, 1 | 2, 3 | 4,
    // so cell 2 now starts the second row.
    layout.constraintCount = 2;
    cells[1]->SetActive(true);
    scene.Tick(0.016f);  // lays out again after Update, as the children changed
    expectNear(centre(1), {15 + 210 + 100, -(5 + 50)});
    expectNear(centre(2), {15 + 100, -(5 + 120 + 50)});
}

TEST_F(WidgetsTest, GridColumnCountsBeyondTheCapLayOutAsTheCap) {
    eng::GameObject& grid = scene.CreateObject("Grid", canvas);
    grid.AddComponent<eng::RectTransform>().SetSizeDelta({700, 500});
    std::vector<eng::GameObject*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&uitest::MakeBox(scene, grid, "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    auto& layout = grid.AddComponent<eng::GridLayoutGroup>();
    layout.cellSize = {200, 100};
    layout.childAlignment = eng::TextAnchor::MiddleCenter;
    // The grid is 500 tall about the screen centre, so its top edge lies at 960 + 250 pixels. One
    // row of 100 centred in it leaves (500 - 100) / 2 = 200 above.
    auto top = [&](int i) {  // of the cell, from the grid's top edge
        eng::Vec3 c[4];
        cells[i]->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
        return c[1].y - (960 + 250);
    };
    // One row of three centred in the height: its top 200 below the grid's.
    for (int columns : {2147483647, 5000, 3}) {
        SCOPED_TRACE(columns);
        layout.constraintCount = columns;
        layout.LayoutNow();
        // The count reported is the constraint after capping, not the number of cells in use.
        EXPECT_EQ(layout.ColumnCount(3), std::min(columns, eng::GridLayoutGroup::kMaxColumns));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(top(i), -200, 1e-3f);
    }
    // Flexible columns of a vanishing width fit no more than the cap either.
    layout.constraintCount = 0;
    // 700 divided by 1e-30 is about 7e32, far beyond an int, and C++ leaves converting such a
    // float undefined, so the cap has to apply before the conversion. Over a million items are
    // asked for, so that the item count is not what limits the answer.
    layout.cellSize = {1e-30f, 100};
    EXPECT_EQ(layout.ColumnCount(1 << 20), eng::GridLayoutGroup::kMaxColumns);
}

TEST_F(WidgetsTest, FilledImagesCoverTheirFillAmount) {
    eng::GameObject& bar = uitest::MakeBox(scene, *canvas, "Bar", {0, 0}, {400, 40});
    auto& image = *bar.GetComponent<eng::Image>();
    image.type = eng::ImageType::Filled;
    image.SetFillAmount(0.25f);
    eng::UIRect r = image.FilledRect();
    // The bar runs from -200 to 200 about its centre, so a quarter filled from the left covers
    // -200 to -100. Filled from the right it covers 100 to 200.
    EXPECT_FLOAT_EQ(r.min.x, -200);
    EXPECT_FLOAT_EQ(r.size.x, 100);
    image.fillOrigin = 1;  // from the right
    r = image.FilledRect();
    EXPECT_FLOAT_EQ(r.min.x, 100);
    // Amounts outside 0 to 1 are clamped: 7 reads back as 1, and -1 leaves a rectangle of no width
    // rather than a negative one.
    image.SetFillAmount(7);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image.FilledRect().size.x, 0);
}

}  // namespace
