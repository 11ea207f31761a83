/*
 * Feeds JSON layout text to the layout builder and checks both outcomes: a tree of game objects
 * carrying the described components, or a null result with an error in the developer log. A
 * component kind defined here is registered before each test, so that layouts can carry a type of
 * the test's own that points at another element by name. Expected errors are looked up among the
 * log's recent entries, which is why a test making several failing builds clears them before each
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "tests/support/Fixture.h"

namespace {

// A component kind of the test's own: a speed, and another element it points at by name.
class Spinner : public eng::Component {
public:
    float speed = 0;
    eng::GameObject* target = nullptr;
    // Stays at -1 until Awake runs. No child count can be -1, so "never woken" is told apart from
    // "woken with no children", which would be 0.
    int childrenAtAwake = -1;
    void Awake() override { childrenAtAwake = static_cast<int>(GetGameObject().Children().size()); }
};

// Loading takes two stages. The outer function reads the JSON fields into locals; the one it
// returns adds the component to the finished object. The returned one captures by value because
// the locals are gone when it runs. The name is looked up only in the second stage, since an
// element may point at one further down the file: "Buy" names its own child "Price".
void RegisterSpinner() {
    eng::UILayout::RegisterComponent("Spinner", [](eng::JsonNode& json) -> eng::LayoutApply {
        float speed = 0;
        std::string target;
        json.Field("speed", speed).Field("target", target);
        return [speed, target](eng::GameObject& o, eng::LayoutBuild& build) {
            auto& s = o.AddComponent<Spinner>();
            s.speed = speed;
            // An empty name means no target and leaves the pointer null. A lookup that finds no
            // element, or two of the same name, is expected to fail the whole build, as the
            // "Ghost" and double "A" cases below show.
            if (!target.empty()) s.target = build.Find(target);
        };
    });
}

class UILayoutTest : public dl::test::Fixture {
protected:
    // When the tests share one process, the kind is registered again under the same name for each
    // of them, so registering has to bear repetition.
    void SetUp() override {
        Fixture::SetUp();
        RegisterSpinner();
    }
    eng::Scene scene;
};

// Several entries lean on short forms: "Back" gives no size and takes the canvas's, the colour of
// "Buy" has three numbers and no alpha, and the scale of "Hidden" is one number for all three
// axes.
constexpr const char* kPanel = R"({
  "name": "Shop",
  "canvas": { "sortingOrder": 3 },
  "children": [
    { "name": "Back", "rect": { "stretch": true }, "image": { "color": [0, 0, 0, 0.5] } },
    { "name": "Buy", "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                               "position": [0, 120], "size": [300, 100] },
      "image": { "shape": "RoundedRect", "radius": 20, "color": [0.2, 0.8, 0.2] },
      "button": {},
      "components": [ { "type": "Spinner", "speed": 2.5, "target": "Price" } ],
      "children": [ { "name": "Price", "text": { "text": "x12", "size": 50, "align": "MiddleRight" } } ] },
    { "name": "Hidden", "active": false, "scale": [2] }
  ]
})";

TEST_F(UILayoutTest, BuildsTheNamedTreeWithItsComponents) {
    eng::GameObject* root = eng::UILayout::BuildFromText(scene, kPanel, "UI/Shop.json", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Shop");
    ASSERT_EQ(root->Children().size(), 3u);
    EXPECT_EQ(root->Children()[0]->Name(), "Back");
    EXPECT_EQ(root->GetComponent<eng::Canvas>()->sortingOrder, 3);
    EXPECT_NE(root->GetComponent<eng::GraphicRaycaster>(), nullptr);

    // No screen size is set in this test, so 1080 × 1920 is what the canvas starts with.
    EXPECT_EQ(root->FindChild("Back")->GetComponent<eng::RectTransform>()->Size(), eng::Vec2(1080, 1920));
    EXPECT_FLOAT_EQ(root->FindChild("Back")->GetComponent<eng::Image>()->color.a, 0.5f);

    eng::GameObject* buy = root->FindChild("Buy");
    auto* rect = buy->GetComponent<eng::RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition(), eng::Vec2(0, 120));
    EXPECT_EQ(rect->Size(), eng::Vec2(300, 100));
    EXPECT_EQ(buy->GetComponent<eng::Image>()->shape, eng::ImageShape::RoundedRect);
    // A colour of three numbers gets alpha 1; "Back" above gives a fourth and keeps its 0.5.
    EXPECT_FLOAT_EQ(buy->GetComponent<eng::Image>()->color.a, 1);
    EXPECT_NE(buy->GetComponent<eng::Button>(), nullptr);
    auto* price = root->FindChild("Buy/Price")->GetComponent<eng::Text>();
    EXPECT_EQ(price->text, "x12");
    EXPECT_EQ(price->alignment, eng::TextAnchor::MiddleRight);

    auto* spinner = buy->GetComponent<Spinner>();
    // An assertion rather than an expectation, because the lines after it dereference the pointer.
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->target, root->FindChild("Buy/Price"));
    EXPECT_EQ(spinner->childrenAtAwake, 1) << "Awake runs once the whole tree exists";

    EXPECT_FALSE(root->FindChild("Hidden")->ActiveSelf());
    EXPECT_EQ(root->FindChild("Hidden")->GetTransform().LocalScale(), eng::Vec3(2));
}

TEST_F(UILayoutTest, TemplatesCanBeBuiltSwitchedOff) {
    eng::GameObject& holder = scene.CreateObject("Holder");
    eng::GameObject* root = eng::UILayout::BuildFromText(scene, kPanel, "UI/Shop.json", &holder, {.inactiveRoot = true});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), &holder);
    EXPECT_FALSE(root->ActiveSelf());
    // "Buy" is not marked inactive itself: the switched-off root above it is what holds Awake
    // back, leaving the counter at its starting -1. The component is there all the same.
    EXPECT_EQ(root->FindChild("Buy")->GetComponent<Spinner>()->childrenAtAwake, -1) << "not woken while off";
}

TEST_F(UILayoutTest, BadLayoutsBuildNothingAndNameTheFileAndKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is a fragment that the logged line must contain, so the cases pin down different
    // amounts: the first only the file's path, others the key or the full wording. Keys are
    // written as a path from the root, with list positions counted from 0.
    const Case cases[] = {
        {R"({"name": "P", "children": [ )", "UI/Bad.json"},
        {R"({"children": []})", "UI/Bad.json: name is missing"},
        {R"({"name": "P", "children": [{"name": "A", "rect": {"size": "big"}}]})", "children[0].rect.size"},
        {R"({"name": "P", "children": [{"name": "A", "rect": {"pivot": [1, 2, 3]}}]})",
         "children[0].rect.pivot must be a list of 2 numbers"},
        {R"({"name": "P", "image": {"shape": "Star"}})", "image.shape is \"Star\", not one of Rect, RoundedRect, Circle"},
        {R"({"name": "P", "image": {"color": [1, 2, 0]}})", "image.color values must be between 0 and 1"},
        {R"({"name": "P", "text": {"size": 0}})", "text.size must be above 0"},
        {R"({"name": "P", "components": [{"type": "Nope"}]})", "components[0].type names no component kind \"Nope\""},
        {R"({"name": "P", "components": [{"type": "Spinner", "target": "Ghost"}]})",
         "UI/Bad.json: no element is named \"Ghost\""},
        {R"({"name": "P", "components": [{"type": "Spinner", "target": "A"}],
             "children": [{"name": "A"}, {"name": "A"}]})",
         "UI/Bad.json: 2 elements are named \"A\""},
        // A number beyond a double is caught while the file is read, with its key.
        {R"({"name": "P", "children": [{"name": "A", "rect": {"size": [1e400, 10]}}]})",
         "UI/Bad.json: children[0].rect.size[0] is out of range"},
        {R"({"name": "P", "grid": {"columns": 2147483647}})",
         "UI/Bad.json: grid.columns must be from 0 to 1000"},
        {R"({"name": "P", "grid": {"columns": -1}})", "UI/Bad.json: grid.columns must be from 0 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message left by an earlier case could satisfy this one: the two
        // grid.columns cases expect the very same text.
        eng::DevLog::ClearRecent();
        EXPECT_EQ(eng::UILayout::BuildFromText(scene, c.text, "UI/Bad.json", nullptr), nullptr);
        EXPECT_TRUE(eng::DevLog::Contains(c.error, eng::LogLevel::Error)) << "expected: " << c.error;
        // A frame runs before the roots are looked at, so the check covers what stays in the scene
        // and not just the null result: a failed build may leave no half-made tree behind.
        scene.Tick(0.016f);
        EXPECT_TRUE(scene.Roots().empty());
    }
}

// Puts `depth` elements one inside the other, the innermost with an empty children list. Nested(2)
// gives {"name": "L0", "children": [{"name": "L1", "children": []}]}.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(UILayoutTest, ElementsNestAtMostTheDepthLimit) {
    // The deepest element may not hold children: a list of them, however empty, is one level too many.
    eng::GameObject* deepest =
        eng::UILayout::BuildFromText(scene, Nested(eng::UILayout::kMaxDepth - 1), "UI/Deep.json", nullptr);
    ASSERT_NE(deepest, nullptr);
    // Counts levels from the returned root, which is level 1, down through the first child of each
    // element.
    int depth = 1;
    for (eng::GameObject* o = deepest; !o->Children().empty(); o = o->Children()[0].get()) ++depth;
    EXPECT_EQ(depth, eng::UILayout::kMaxDepth - 1);

    eng::DevLog::ClearRecent();
    EXPECT_EQ(eng::UILayout::BuildFromText(scene, Nested(eng::UILayout::kMaxDepth), "UI/Deep.json", nullptr),
              nullptr);
    std::string path;
    // Starting at 1 gives one step fewer than the limit: the root needs none, so the element at
    // level 32 is reached by 31 steps, and its own "children" key is the one reported. The
    // expected message spells out 32, so it must be changed along with kMaxDepth.
    for (int i = 1; i < eng::UILayout::kMaxDepth; ++i) path += "children[0].";
    EXPECT_TRUE(eng::DevLog::Contains(
        "UI/Deep.json: " + path + "children nest elements deeper than 32 levels", eng::LogLevel::Error));
    // A file nested thousands deep is turned away while it is read.
    eng::DevLog::ClearRecent();
    EXPECT_EQ(eng::UILayout::BuildFromText(scene, Nested(10000), "UI/Deep.json", nullptr), nullptr);
    // The wording differs from the level limit's message above, which shows that another check
    // turned this text away.
    EXPECT_TRUE(eng::DevLog::Contains("is nested deeper than", eng::LogLevel::Error));
}

TEST_F(UILayoutTest, AMissingFileIsReportedByPath) {
    EXPECT_EQ(eng::UILayout::Build(scene, "UI/NoSuchPanel", nullptr), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("UI/NoSuchPanel: no such layout file", eng::LogLevel::Error));
}

}  // namespace
