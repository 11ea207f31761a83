// The level's name on the start and play screens: "Level N" for a normal level, "Boss" and "Bonus"
// for the others, read from the text the player sees, clear of the screens' other parts and inside
// the screen on both phone shapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsKeys.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace {

using screenstest::ScreensFixture;

class LevelLabelTest : public ScreensFixture {
protected:
    void Saved(GameType kind, int level) {
        eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(kind));
        Prefs().CurrentLevel(level);
    }
    eng::GameObject* Panel(const char* tag) { return canvas->FindDescendant(tag); }
    // The level's name on the screen `tag`, or "" when it is not to be seen.
    std::string Shown(const char* tag) {
        eng::GameObject* label = Panel(tag)->FindDescendant("LevelText");
        if (!label || !label->ActiveInHierarchy()) return "";
        return label->GetComponent<eng::Text>()->text;
    }
    eng::UIRect Rect(const eng::GameObject& o) {
        scene.System<eng::CanvasSystem>().SyncLayout();
        return o.GetComponent<eng::RectTransform>()->ScreenRect();
    }
    // The plate of the level's name on `tag` is inside the screen and overlaps none of `others`
    // (those shown, or all when `all`).
    void ExpectClear(const char* tag, std::vector<const char*> others, eng::Vec2 screen) {
        SCOPED_TRACE(std::string(tag) + " at " + std::to_string(int(screen.x)) + "x" +
                     std::to_string(int(screen.y)));
        scene.System<eng::RenderWorld>().SetScreenSize(screen);
        scene.System<eng::CanvasSystem>().SetScreenSize(screen);
        Frame();
        const eng::UIRect plate = Rect(*Panel(tag)->FindDescendant("LevelInfo"));
        EXPECT_GE(plate.min.x, 0);
        EXPECT_GE(plate.min.y, 0);
        EXPECT_LE(plate.Max().x, screen.x);
        EXPECT_LE(plate.Max().y, screen.y);
        const auto* text = Panel(tag)->FindDescendant("LevelText")->GetComponent<eng::Text>();
        // On a 1080-wide screen a canvas unit is a pixel; the plate's round ends keep a little air.
        EXPECT_LE(text->PreferredWidth() + 20, plate.size.x) << "the name fits its plate";
        for (const char* name : others) {
            eng::GameObject* o = Panel(tag)->FindDescendant(name);
            ASSERT_NE(o, nullptr) << name;
            EXPECT_FALSE(plate.Overlaps(Rect(*o))) << name;
        }
    }
};

TEST_F(LevelLabelTest, TheStartAndPlayScreensNameTheLevel) {
    struct Case {
        GameType kind;
        int level;
        const char* text;
    };
    for (const Case& c : {Case{GameType::Normal, 1, "Level 1"}, Case{GameType::Normal, 7, "Level 7"},
                          Case{GameType::Normal, 1234, "Level 1234"}, Case{GameType::Chest, 3, "Bonus"},
                          Case{GameType::Boss, 5, "Boss"}}) {
        SCOPED_TRACE(c.text);
        Saved(c.kind, c.level);
        UIManager::ShowUI("UIStart");
        Frame();
        EXPECT_EQ(Shown("UIStart"), c.text);
        UIManager::HideUI("UIStart");
        UIManager::ShowUI("UIPlay");
        Frame();
        EXPECT_EQ(Shown("UIPlay"), c.text);
        UIManager::HideUI("UIPlay");
    }
}

TEST_F(LevelLabelTest, TheStartScreenFollowsALevelSetUpBehindIt) {
    Saved(GameType::Normal, 4);
    UIManager::ShowUI("UIStart");
    Frame();
    ASSERT_EQ(Shown("UIStart"), "Level 4");
    // A won level 4 is followed by its boss, saved while the start screen is already up.
    Saved(GameType::Boss, 5);
    Frame();
    EXPECT_EQ(Shown("UIStart"), "Boss");
}

TEST_F(LevelLabelTest, TheNameStandsClearOfTheOtherPartsOnBothPhoneShapes) {
    Saved(GameType::Normal, 1234);
    UIManager::ShowUI("UIStart");
    for (eng::Vec2 screen : {eng::Vec2{1080, 1920}, eng::Vec2{1080, 2400}})
        ExpectClear("UIStart", {"CoinBar", "Upgrade", "UpgradeHide", "VibrateBtn", "TipContent"}, screen);
    UIManager::HideUI("UIStart");
    UIManager::ShowUI("UIPlay");
    for (eng::Vec2 screen : {eng::Vec2{1080, 1920}, eng::Vec2{1080, 2400}})
        ExpectClear("UIPlay", {"Home", "DiceInfo", "EnemyInfo", "ChestInfo", "TimeInfo", "BossInfo"}, screen);
}

}  // namespace
