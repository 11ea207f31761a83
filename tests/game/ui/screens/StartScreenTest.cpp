#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/ui/Text.h"
#include "game/ai/PlayerBirth.h"
#include "game/dice/DiceThrowControl.h"
#include "game/flow/SavedServicePrefs.h"
#include "game/progress/PlayerCoin.h"
#include "game/progress/UpgradeBase.h"
#include "game/progress/UpgradeGuide.h"
#include "game/services/GameServices.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundMgr.h"
#include "game/ui/screens/UIStart.h"
#include "tests/game/ui/screens/InGameFixture.h"
#include "tests/game/ui/screens/ScreensFixture.h"
#include "tests/support/ScreenShown.h"

namespace {

using screenstest::ScreensFixture;

class StartScreenTest : public ScreensFixture {
protected:
    UIStart& Start() {
        UIManager::ShowUI("UIStart");
        return Screen<UIStart>("UIStart");
    }
    eng::Vec3 Anchor(UpgradePositionType t) { return UpgradePositionMgr::Instance()->GetUIPositionByType(t); }
};

TEST_F(StartScreenTest, TheUpgradeButtonComesFromTheSecondLevelAndTheGuideOnlyWithIt) {
    Prefs().PlayerCoin(100'000);  // the stickman-count upgrade is affordable and below level 4
    Prefs().CurrentLevel(1);
    UIStart& start = Start();
    EXPECT_FALSE(start.Upgrade->ActiveSelf());
    EXPECT_FALSE(start.UpgradeGuide->GetGameObject().ActiveSelf()) << "no hand pointing at a hidden button";
    EXPECT_TRUE(start.TipContent->ActiveSelf());
    EXPECT_EQ(PlayerCoin::Instance()->CoinText->text, "100000");

    Prefs().CurrentLevel(2);
    UIManager::HideUI("UIStart");
    UIManager::ShowUI("UIStart");
    EXPECT_TRUE(start.Upgrade->ActiveSelf());
    EXPECT_TRUE(start.UpgradeGuide->GetGameObject().ActiveSelf());
    EXPECT_TRUE(start.UpgradeTip->ActiveSelf());

    Prefs().PlayerCoin(0);  // nothing affordable any more: the guide goes with the next focus
    UIManager::ShowUI("UIStart");
    EXPECT_FALSE(start.UpgradeGuide->GetGameObject().ActiveSelf());
    Frame();
    EXPECT_FALSE(start.UpgradeTip->ActiveSelf()) << "the tip follows the balance every frame";
}

// Opening the items with the stickman-count upgrade at level 1, 2, 3 and 5.
TEST_F(StartScreenTest, TheItemsAreLaidOutByTheStickmanCountLevel) {
    Prefs().CurrentLevel(3);
    UIStart& start = Start();
    struct Case {
        int count;
        bool interval, dice;
        UpgradePositionType countAt;
    };
    for (const Case c : {Case{1, false, false, UpgradePositionType::PlayerBirth_0},
                         Case{2, true, false, UpgradePositionType::PlayerBirth_0},
                         Case{3, true, false, UpgradePositionType::PlayerBirth_2},
                         Case{5, true, true, UpgradePositionType::PlayerBirth_2}}) {
        SCOPED_TRACE(c.count);
        Prefs().BirthCountLevel(c.count);
        UIManager::ShowUI("UIStart");  // closed again
        EXPECT_FALSE(start.StickmanBirthUpgrade->ActiveSelf());
        Tap(*start.Upgrade);
        ASSERT_TRUE(start.InShowingUpgrade);
        EXPECT_TRUE(start.UpgradeHide->ActiveSelf());
        EXPECT_FALSE(start.TipContent->ActiveSelf());
        EXPECT_TRUE(start.StickmanBirthUpgrade->ActiveSelf());
        EXPECT_EQ(start.StickmanBirthTimeUpgrade->ActiveSelf(), c.interval);
        EXPECT_EQ(start.DiceBirthTimeUpgrade->ActiveSelf(), c.dice);
        Frames(30);  // the slide-in is over
        auto near = [](eng::Vec3 a, eng::Vec3 b) { return glm::length(a - b) < 0.01f; };
        EXPECT_TRUE(near(start.StickmanBirthUpgrade->GetTransform().LocalPosition(), Anchor(c.countAt)));
        EXPECT_TRUE(near(start.StickmanBirthTimeUpgrade->GetTransform().LocalPosition(),
                         Anchor(UpgradePositionType::PlayerBirth_1)));
        EXPECT_TRUE(near(start.DiceBirthTimeUpgrade->GetTransform().LocalPosition(),
                         Anchor(UpgradePositionType::DicePosition) + eng::Vec3(0, 15, 0)));
    }
    // The upgrade button closes them again, and so does the close button.
    Tap(*start.Upgrade);
    EXPECT_FALSE(start.InShowingUpgrade);
    EXPECT_FALSE(start.StickmanBirthUpgrade->ActiveSelf());
    Tap(*start.Upgrade);
    Tap(*start.UpgradeHide);
    EXPECT_FALSE(start.InShowingUpgrade);
    EXPECT_FALSE(start.UpgradeHide->ActiveSelf());
    EXPECT_TRUE(start.TipContent->ActiveSelf());
}

// Opening slides every shown item up from 35 below its place in 0.35 s; a purchase that moves
// items slides only those (count 2 and 3: the first two; 5: the dice item; 4: none).
TEST_F(StartScreenTest, ItemsSlideInWhenOpenedAndWhenAPurchaseMovesThem) {
    Prefs().CurrentLevel(3);
    Prefs().BirthCountLevel(2);
    UIStart& start = Start();
    Tap(*start.Upgrade);
    const eng::Vec3 home = Anchor(UpgradePositionType::PlayerBirth_1);
    const float y0 = start.StickmanBirthTimeUpgrade->GetTransform().LocalPosition().y;
    EXPECT_NEAR(y0, home.y - 35, 6.0f) << "a frame into the slide";
    Frames(20);
    EXPECT_NEAR(start.StickmanBirthTimeUpgrade->GetTransform().LocalPosition().y, home.y, 0.01f);

    struct Case {
        int count;
        bool slides[3];
    };
    for (const Case c : {Case{4, {false, false, false}}, Case{5, {false, false, true}}, Case{3, {true, true, false}}}) {
        SCOPED_TRACE(c.count);
        Prefs().BirthCountLevel(c.count);
        MessageMgr::SendMessage("Upgrade", MessageKeyValue{"BirthCount", {}});
        eng::GameObject* items[3] = {start.StickmanBirthUpgrade, start.StickmanBirthTimeUpgrade, start.DiceBirthTimeUpgrade};
        for (int i = 0; i < 3; ++i) {
            if (!items[i]->ActiveSelf()) continue;
            EXPECT_EQ(scene.Tweens().Kill(items[i]->GetTransform(), /*complete=*/true) > 0, c.slides[i]) << i;
        }
    }
}

// The vibration and the sound switch alike: each flips 1 → 0 → 1, saved at once, with its two
// looks alternating; a stored value other than 0 and 1 shows neither look and the next tap stores
// 1; neither switch hides the guide, while opening the items does.
TEST_F(StartScreenTest, TheSwitchesAreSavedAtOnceAndLeaveTheGuideAlone) {
    struct Switch {
        const char* name;
        eng::GameObject* UIStart::*button;
        eng::GameObject* UIStart::*on;
        eng::GameObject* UIStart::*off;
        std::function<int32_t()> get;
        std::function<void(int32_t)> set;
    };
    const Switch switches[] = {
        {"vibration", &UIStart::VibrateBtn, &UIStart::VibrateEnable, &UIStart::VibrateDisable,
         [this] { return Prefs().Vibrate(); }, [this](int32_t v) { Prefs().Vibrate(v); }},
        {"sound", &UIStart::SoundBtn, &UIStart::SoundEnable, &UIStart::SoundDisable, [this] { return Prefs().Sound(); },
         [this](int32_t v) { Prefs().Sound(v); }},
    };
    Prefs().CurrentLevel(2);
    Prefs().PlayerCoin(100'000);
    UIStart& start = Start();
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(start.UpgradeGuide->GetGameObject().ActiveSelf());
        EXPECT_TRUE((start.*s.on)->ActiveSelf());
        EXPECT_FALSE((start.*s.off)->ActiveSelf());
        for (int expected : {0, 1, 0}) {
            Tap(*(start.*s.button));
            EXPECT_EQ(s.get(), expected);
            EXPECT_EQ((start.*s.on)->ActiveSelf(), expected == 1);
            EXPECT_EQ((start.*s.off)->ActiveSelf(), expected == 0);
        }
        EXPECT_TRUE(start.UpgradeGuide->GetGameObject().ActiveSelf()) << "the switch does not hide the guide";
        s.set(7);  // neither look; the next click stores 1
        UIManager::ShowUI("UIStart");
        EXPECT_FALSE((start.*s.on)->ActiveSelf());
        EXPECT_FALSE((start.*s.off)->ActiveSelf());
        Tap(*(start.*s.button));
        EXPECT_EQ(s.get(), 1);
    }
    Tap(*start.Upgrade);
    EXPECT_FALSE(start.UpgradeGuide->GetGameObject().ActiveSelf()) << "opening the items hides the guide";
}

// Turned off, the sound switch silences what is sounding within the mixer's fade, and nothing
// more is heard; turned on again it answers with its own tap.
TEST_F(StartScreenTest, TheSoundSwitchMutesAtOnce) {
    GameServices::UsePrefs(std::make_unique<SavedServicePrefs>());
    eng::Mixer mixer;
    GameSounds::Install(&mixer);
    SoundMgr& sound = scene.CreateObject("SoundMgr").AddComponent<SoundMgr>();
    UIStart& start = Start();
    std::vector<int16_t> block(eng::Mixer::kFadeFrames + 256);
    auto silent = [&] {
        mixer.Mix(block.data(), static_cast<int>(block.size()));
        return std::all_of(block.begin() + eng::Mixer::kFadeFrames, block.end(), [](int16_t s) { return s == 0; });
    };
    sound.Play(SoundEffect::Win);
    EXPECT_FALSE(silent()) << "the win sounds";
    Tap(*start.SoundBtn);
    ASSERT_EQ(Prefs().Sound(), 0);
    EXPECT_TRUE(silent()) << "the win is cut within the fade";
    sound.Play(SoundEffect::Win);
    EXPECT_TRUE(silent()) << "and nothing new is heard";
    EXPECT_EQ(sound.Played(SoundEffect::Tap), 0) << "the tap that turned it off is not heard";
    Tap(*start.SoundBtn);
    EXPECT_EQ(sound.Played(SoundEffect::Tap), 1);
    EXPECT_FALSE(silent()) << "the tap that turned it on is heard";
}

// A purchase from the open items: the stickman-count tip goes once the upgrade is no longer worth
// pointing at, and stays off until the upgrade button is clicked again; the counter shows the
// balance after the purchase.
TEST_F(StartScreenTest, APurchaseUpdatesTheCounterAndTheTip) {
    Prefs().CurrentLevel(2);
    const int32_t price = GameUpgrade::Instance().GetUpgradeBirthCountCost();
    Prefs().PlayerCoin(price);
    UIStart& start = Start();
    Tap(*start.Upgrade);
    Frames(30);
    EXPECT_TRUE(start.BirthCountUpgradeTip->ActiveSelf());
    Tap(*start.StickmanBirthUpgrade->FindDescendant("StickmanBirthUpgradeBuy"));
    EXPECT_EQ(Prefs().BirthCountLevel(), 2);
    EXPECT_EQ(Prefs().PlayerCoin(), 0);
    EXPECT_EQ(PlayerCoin::Instance()->CoinText->text, "0");
    Frame();
    EXPECT_FALSE(start.BirthCountUpgradeTip->ActiveSelf());
    Prefs().PlayerCoin(100'000);
    Frames(2);
    EXPECT_FALSE(start.BirthCountUpgradeTip->ActiveSelf()) << "off until the upgrade button is clicked";
    Tap(*start.Upgrade);
    Tap(*start.Upgrade);
    EXPECT_TRUE(start.BirthCountUpgradeTip->ActiveSelf());
}

// A purchase takes effect at once, in the level waiting behind the start screen: the spawner
// restarts its interval from 0 with the new level's length (3.35 s at spawn-interval level 2), and
// the dice come at the new dice interval (5.25 s at level 2), the time towards the next die kept.
// The spawn-count level 5 offers all three items; the prices are the shipped table's.
class PurchaseInGameTest : public screenstest::InGameFixture {};

TEST_F(PurchaseInGameTest, APurchaseRestartsThePlayerSpawner) {
    Prefs().CurrentLevel(2);
    Prefs().BirthCountLevel(5);
    Prefs().PlayerCoin(1000);
    Build();
    ASSERT_EQ(Play().GameState(), GameState::WaitingToStart);
    ASSERT_TRUE(dl::test::ScreenShown("UIStart"));
    UIStart& start = Screen<UIStart>("UIStart");
    PlayerBirth& birth = *PlayerBirth::Instance();
    DiceThrowControl& dice = *game.Thrower.Control;
    EXPECT_FLOAT_EQ(birth.SpaceTime, 3.5f);
    EXPECT_FLOAT_EQ(dice.CacheSpace, 5.5f);
    Tap(*start.Upgrade);
    Frames(30);  // the items have slid in
    ASSERT_TRUE(start.InShowingUpgrade);

    birth.PassedTime = 1.7f;  // part of an interval gone
    dice.PassedTime = 2.0f;
    Tap(*start.StickmanBirthTimeUpgrade->GetComponent<UpgradeBase>()->UpgradeBtn);
    EXPECT_EQ(Prefs().BirthTimeLevel(), 2);
    EXPECT_EQ(Prefs().PlayerCoin(), 1000 - 120);
    EXPECT_FLOAT_EQ(birth.SpaceTime, 3.35f);
    EXPECT_FLOAT_EQ(birth.PassedTime, 0.0f) << "the interval starts again";
    EXPECT_EQ(birth.BirthCount, (std::vector<int32_t>{1, 1, 1})) << "3 units a spawn at count level 5";

    // The dice interval's purchase restarts the spawner too.
    birth.PassedTime = 1.1f;
    Tap(*start.DiceBirthTimeUpgrade->GetComponent<UpgradeBase>()->UpgradeBtn);
    EXPECT_EQ(Prefs().DiceTimeLevel(), 2);
    EXPECT_EQ(Prefs().PlayerCoin(), 1000 - 120 - 150);
    EXPECT_FLOAT_EQ(dice.CacheSpace, 5.25f);
    EXPECT_FLOAT_EQ(dice.PassedTime, 2.0f);
    EXPECT_FLOAT_EQ(birth.PassedTime, 0.0f);
    EXPECT_FLOAT_EQ(birth.SpaceTime, 3.35f);
    EXPECT_EQ(Play().GameState(), GameState::WaitingToStart) << "buying does not start the level";
}

}  // namespace
