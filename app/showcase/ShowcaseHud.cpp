// The UI panel: a title bar with the coin counter, and a rounded button that spawns a group of blue
// units at the player's end each time it is clicked.

#include <string>
#include <type_traits>

#include "app/showcase/ShowcaseParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/art/SpriteArt.h"

namespace Showcase {

namespace {

// The UI's colour type, whichever it is.
template <class T = decltype(eng::Graphic::color)> T V(eng::Color c) {
    // T is a template parameter so that the branch not taken is dropped and need not compile for
    // the colour type in use.
    if constexpr (std::is_same_v<T, eng::Color>) return c;
    else return T(c.r, c.g, c.b, c.a);
}

// Both anchors are the same point, so size is the element's real size and pos runs from that point
// to its centre. The top bar, anchored at the top with pos.y -110 and height 150, covers 35 to 185
// units below the edge.
eng::GameObject& Element(eng::Scene& scene, const char* name, eng::GameObject& parent, eng::Vec2 anchor, eng::Vec2 pos,
                         eng::Vec2 size) {
    auto& obj = scene.CreateObject(name, &parent);
    auto& rect = obj.AddComponent<eng::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return obj;
}

eng::Text& Label(eng::Scene& scene, const char* name, eng::GameObject& parent, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                 std::string text, float fontSize, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
    auto& t = Element(scene, name, parent, anchor, pos, size).AddComponent<eng::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = V(Palette::UiText);
    return t;
}

// Counts the clicks and spawns the group.
class SpawnOnClick : public eng::Component {
public:
    // BuildHud hands out this counter's address, so it can be read only while the component lives.
    int clicks = 0;
    eng::Text* label = nullptr;
    // All the work happens in Clicked, so no per-frame call is needed.
    bool WantsFrameCalls() const override { return false; }
    // Adds three runners side by side, at cells 1.8, 2.5 and 3.2 across. They start at z = 1.6 +
    // 0.5 = 2.1, inside the 1.8 to 13 range that Walker wraps them in, so they run on from there
    // instead of jumping to the far end. Nothing here removes them: each click adds three more.
    void Clicked() {
        ++clicks;
        if (label) label->text = "Spawned " + std::to_string(clicks);
        for (int i = 0; i < 3; ++i) {
            auto& unit = MakeUnit(GetScene(), "Blue", "Stickman_x1.5", ShowcaseLane::Cell(1.8f + i * 0.7f, 1.6f), 0, "run");
            auto& w = unit.AddComponent<Walker>();
            w.speed = 1.5f;
            w.startZ = 1.8f;
            w.endZ = 13.0f;
        }
    }
};

}  // namespace

// Builds the panel from fixed positions and sizes and stores pointers to its live components in
// info, which stay valid only as long as those objects do.
void BuildHud(eng::Scene& scene, ShowcaseInfo& info) {
    auto& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<eng::Canvas>();
    canvasObj.AddComponent<eng::GraphicRaycaster>();

    // Top bar: level title, coin counter.
    auto& bar = Element(scene, "TopBar", canvasObj, {0.5f, 1}, {0, -110}, {1000, 150});
    auto& barImage = bar.AddComponent<eng::Image>();
    barImage.shape = eng::ImageShape::RoundedRect;
    barImage.cornerRadius = 40;
    barImage.color = V(Palette::UiPanel.WithAlpha(0.82f));
    // Backgrounds and icons opt out of raycasts so that they do not catch taps.
    barImage.raycastTarget = false;
    info.title = &Label(scene, "Title", bar, {0, 0.5f}, {250, 0}, {440, 120}, "LEVEL 3", 72);
    auto& coinIcon = Element(scene, "CoinIcon", bar, {1, 0.5f}, {-330, 0}, {96, 96}).AddComponent<eng::Image>();
    coinIcon.sprite = SpriteArt::Coin;
    coinIcon.raycastTarget = false;
    Label(scene, "CoinCount", bar, {1, 0.5f}, {-150, 0}, {240, 110}, "1250", 64, eng::TextAnchor::MiddleLeft);

    auto& diceIcon = Element(scene, "DiceIcon", canvasObj, {0, 1}, {110, -280}, {110, 110}).AddComponent<eng::Image>();
    diceIcon.sprite = SpriteArt::Dice;
    diceIcon.raycastTarget = false;
    // Same centre as the dice icon but 150 across against 110, which leaves a 20-unit rim showing
    // around it.
    auto& diceRing = Element(scene, "DiceTimer", canvasObj, {0, 1}, {110, -280}, {150, 150}).AddComponent<eng::Image>();
    diceRing.shape = eng::ImageShape::Circle;
    diceRing.type = eng::ImageType::Filled;
    diceRing.fillMethod = eng::FillMethod::Radial360;
    // A fixed amount, 0.7 of the circle or 252 degrees; no code in this panel moves it.
    diceRing.SetFillAmount(0.7f);
    diceRing.color = V(Palette::Yellow.WithAlpha(0.55f));
    diceRing.raycastTarget = false;
    // Created after the icon, so it is moved to the front of the sibling order to be drawn behind
    // it.
    diceRing.GetGameObject().GetTransform().SetAsFirstSibling();

    // The button.
    auto& button = Element(scene, "SpawnButton", canvasObj, {0.5f, 0}, {0, 150}, {560, 170});
    // The same size as the face but 12 units lower, so a strip of it shows beneath as the button's
    // edge.
    auto& shade = Element(scene, "Shade", button, {0.5f, 0.5f}, {0, -12}, {560, 170}).AddComponent<eng::Image>();
    shade.shape = eng::ImageShape::RoundedRect;
    shade.cornerRadius = 60;
    shade.color = V(Palette::UiButtonShade);
    shade.raycastTarget = false;
    shade.GetGameObject().GetTransform().SetAsFirstSibling();
    auto& face = Element(scene, "Face", button, {0.5f, 0.5f}, {0, 0}, {560, 170}).AddComponent<eng::Image>();
    face.shape = eng::ImageShape::RoundedRect;
    face.cornerRadius = 60;
    face.color = V(Palette::UiButton);
    Label(scene, "Label", button, {0.5f, 0.5f}, {0, 4}, {540, 150}, "SPAWN", 80);
    auto& spawner = button.AddComponent<SpawnOnClick>();
    auto& btn = button.AddComponent<eng::Button>();
    // The listener holds a reference to the spawner; both components sit on the button object, so
    // neither should be removed alone.
    btn.AddListener([&spawner] { spawner.Clicked(); });
    auto& pill = Element(scene, "SpawnCountBack", canvasObj, {0.5f, 1}, {0, -235}, {420, 76}).AddComponent<eng::Image>();
    pill.shape = eng::ImageShape::RoundedRect;
    // Half the height of 76, which makes the ends full half circles.
    pill.cornerRadius = 38;
    pill.color = V(Palette::UiPanel.WithAlpha(0.6f));
    pill.raycastTarget = false;
    // Shows the prompt until the first click, when Clicked replaces it with "Spawned 1".
    spawner.label = &Label(scene, "SpawnCount", pill.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {400, 70}, "Tap SPAWN", 44);
    info.spawnButton = &btn;
    info.spawnCount = spawner.label;
    info.spawnClicks = &spawner.clicks;
}

}  // namespace Showcase
