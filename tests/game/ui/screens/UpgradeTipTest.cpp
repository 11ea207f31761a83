// The red "upgrade available" tip on the start screen's upgrade button: shown exactly while some
// item below its top level costs no more than the balance. Levels and prices are the shipped
// table's (data/Upgrade): stickman count 100 at level 1, 3300 at 14; spawn interval 120 at 1, 3300
// at 14; dice interval 150 at 1, 3375 at 14; an item at level 15 has nothing left to buy.

#include "game/ui/screens/UIStart.h"
#include "tests/game/ui/screens/ScreensFixture.h"

namespace {

class UpgradeTipTest : public screenstest::ScreensFixture {};

TEST_F(UpgradeTipTest, TheTipShowsOnlyWhileAnItemBelowItsTopLevelIsAffordable) {
    struct Case {
        int count, time, dice;  // levels
        int coins;
        bool tip;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, 1, 99, false},
        {1, 1, 1, 100, true},         // exactly the stickman count's price
        {15, 1, 1, 119, false},       // the stickman count is done; the spawn interval costs 120
        {15, 1, 1, 120, true},
        {15, 15, 1, 149, false},      // only the dice interval is left, at 150
        {15, 15, 1, 150, true},
        {15, 15, 14, 3374, false},    // the dice interval's last step costs 3375
        {15, 15, 14, 3375, true},
        {14, 15, 15, 3300, true},
        {14, 15, 15, 3299, false},
        {15, 15, 15, 100000, false},  // everything bought: nothing to point at, however rich
        {15, 15, 15, 3600, false},    // exactly the stickman count's last, unbuyable, price
    };
    // clang-format on
    Prefs().CurrentLevel(3);
    UIManager::ShowUI("UIStart");
    UIStart& start = Screen<UIStart>("UIStart");
    for (const Case c : cases) {
        SCOPED_TRACE(::testing::Message() << "levels " << c.count << "/" << c.time << "/" << c.dice << ", "
                                          << c.coins << " coins");
        Prefs().BirthCountLevel(c.count);
        Prefs().BirthTimeLevel(c.time);
        Prefs().DiceTimeLevel(c.dice);
        Prefs().PlayerCoin(c.coins);
        Frame();
        EXPECT_EQ(start.UpgradeTip->ActiveInHierarchy(), c.tip) << "while shown";
        UIManager::HideUI("UIStart");
        UIManager::ShowUI("UIStart");
        EXPECT_EQ(start.UpgradeTip->ActiveInHierarchy(), c.tip) << "when shown again";
    }
}

}  // namespace
