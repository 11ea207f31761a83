// The lucky round in the real game scene, reached as a player reaches it: a boss level won, its
// result claimed with the claim button, and then the round's panel over the bonus floor. Leaving it
// with its button brings the start screen and the next level; an upward stroke that lets go over
// the floor throws the lucky die there, and the group it comes to rest in pays what the shipped
// table says for the number it shows. Everything goes by pointer events at the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusScene.h"
#include "game/bonus/LuckyRound.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/dice/GameDice.h"
#include "game/dice/LuckyDiceCache.h"
#include "game/flow/PlayManager.h"
#include "game/scene/assembly/GameScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"
#include "game/ui/screens/UIResultBase.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScreenShown.h"

namespace {

class LuckyRoundTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.System<eng::RenderWorld>().SetScreenSize({1080, 1920});
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
        eng::Settings::Current().SetInt(PrefsKeys::CurrentGameType, static_cast<int32_t>(GameType::Boss));
        game = GameScene::Build(scene);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1 / 60.0f);
    }
    void Touch(eng::PointerPhase phase, eng::Vec2 at) { scene.System<eng::PointerInput>().Push({0, phase, at}); }
    void Tap(const eng::GameObject* element) {
        ASSERT_TRUE(element && element->ActiveInHierarchy());
        const eng::Vec2 at = element->GetComponent<eng::RectTransform>()->ScreenRect().Center();
        Touch(eng::PointerPhase::Down, at);
        Touch(eng::PointerPhase::Up, at);
        Frames(1);
    }
    // The boss level won and its result claimed: frames until the round's panel is up (at most 5 s).
    void WinTheBossAndClaim() {
        PlayManager& pm = PlayManager::Instance();
        ASSERT_EQ(pm.GameType(), GameType::Boss);
        // Play starts as on the player's first drag; the boss then falls at once.
        pm.OnGameStart();
        Frames(3);
        ASSERT_EQ(pm.GameState(), GameState::Playing);
        pm.OnGameCompleted();
        Frames(2);
        auto finish = UIManager::UIs.find(UITagType::UIFinish);
        ASSERT_NE(finish, UIManager::UIs.end());
        ASSERT_NO_FATAL_FAILURE(Tap(static_cast<UIResultBase*>(finish->second.get())->GiveUp));
        for (int f = 0; f < 300 && !Round().IsOn(); ++f) Frames(1);
        ASSERT_TRUE(Round().IsOn()) << "the round did not start within 5 s of the claim";
    }
    LuckyRound& Round() { return *LuckyRound::Instance(); }
    bool PanelShown() { return Round().Panel && Round().Panel->ActiveInHierarchy(); }
    eng::Scene scene{5};
    GameScene game;
};

TEST_F(LuckyRoundTest, ABossWinLeadsToTheRoundAndItsButtonLeavesIt) {
    ASSERT_NE(LuckyRound::Instance(), nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Round().Area.Root->ActiveInHierarchy()) << "the floor is hidden until a round";
    const int32_t coins = PlayerPrefsManager::Instance().PlayerCoin();
    ASSERT_NO_FATAL_FAILURE(WinTheBossAndClaim());
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Round().Area.Camera->GetGameObject().ActiveInHierarchy()) << "the floor's camera draws";
    EXPECT_FALSE(dl::test::ScreenShown(UITagType::UIStart));
    EXPECT_FALSE(dl::test::ScreenShown(UITagType::UIFinish));
    EXPECT_EQ(Round().SkipText->text, "Skip");
    // The button is big enough for a thumb.
    const auto button = Round().SkipBtn->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_GE(button.size.x, 110);
    EXPECT_GE(button.size.y, 110);

    ASSERT_NO_FATAL_FAILURE(Tap(Round().SkipBtn));
    EXPECT_FALSE(Round().IsOn());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Round().Area.Root->ActiveInHierarchy());
    EXPECT_TRUE(dl::test::ScreenShown(UITagType::UIStart));
    EXPECT_EQ(PlayManager::Instance().GameState(), GameState::WaitingToStart);
    EXPECT_EQ(PlayManager::Instance().GameType(), GameType::Normal) << "after a boss, a normal level";
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), coins + PlayManager::BossReward) << "a skip pays nothing";
    EXPECT_TRUE(Round().Outcome().Skipped);
}

TEST_F(LuckyRoundTest, TheDieThrownOntoTheFloorPaysTheGroupItRestsIn) {
    LuckyRewards table;
    ASSERT_TRUE(eng::LoadJsonResource(LuckyRound::kRewardResource, table, "test"));
    ASSERT_NO_FATAL_FAILURE(WinTheBossAndClaim());
    const int32_t coinsBefore = PlayerPrefsManager::Instance().PlayerCoin();
    const AreaGroups& ag = Round().Area.Scene->AreaGroups[0];
    ASSERT_EQ(Round().Layout(), &ag) << "the first round plays the first layout";

    // Up from the lower middle of the screen; let go over cell (1, 1), in group 1 of the first layout.
    const eng::Vec3 cell = Round().Area.Root->GetTransform().Position() +
                           eng::Vec3(1 - (ag.Width - 1) / 2.0f, 0, (ag.Height - 1) / 2.0f - 1);
    const eng::Vec3 at = Round().Area.Camera->WorldToScreenPoint(cell);
    Touch(eng::PointerPhase::Down, {540, 420});
    Touch(eng::PointerPhase::Move, {540, 700});
    Touch(eng::PointerPhase::Up, {at.x, at.y});
    Frames(1);
    ASSERT_EQ(Round().CurrentState(), LuckyRound::State::Rolling);
    const LuckyDiceCache* pool = Round().Area.Dice;
    ASSERT_FALSE(pool->Caches.empty());
    GameDice* die = pool->Caches.front();
    ASSERT_TRUE(die->GetGameObject().ActiveInHierarchy()) << "the lucky die flies";
    for (int f = 0; f < 15 * 60 && Round().CurrentState() == LuckyRound::State::Rolling; ++f) Frames(1);
    ASSERT_NE(Round().CurrentState(), LuckyRound::State::Rolling) << "the die did not rest within 15 s";

    // Where the die lies on the floor, worked out from the floor's geometry: cell (x, y) is centred
    // at (x − (W − 1)/2, ·, (H − 1)/2 − y) of the floor's root.
    const eng::Vec3 local = die->GetTransform().Position() - Round().Area.Root->GetTransform().Position();
    const int32_t x = static_cast<int32_t>(std::lround(local.x + (ag.Width - 1) / 2.0f));
    const int32_t y = static_cast<int32_t>(std::lround((ag.Height - 1) / 2.0f - local.z));
    int32_t group = -1;
    for (const PosGroup& g : ag.Groups)
        if (std::ranges::find(g.Groups, CellPos{x, y}) != g.Groups.end()) group = g.GroupId;
    const LuckyOutcome& o = Round().Outcome();
    ASSERT_GE(o.Face, 1);
    EXPECT_EQ(o.GroupId, group) << "the die rests at (" << x << ", " << y << ")";
    const LuckyRewardUnit* unit = FindLuckyReward(table, group, o.Face);
    ASSERT_NE(unit, nullptr) << "every group of the first layout has a reward";
    const int32_t count = LuckyRewardCount(*unit, o.Face);
    const std::string face = "A " + std::to_string(o.Face) + ": ";
    switch (unit->RewardType) {
        case LuckyRewardType::Coin:
            EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), coinsBefore + count);
            EXPECT_EQ(Round().RewardText->text, face + "+" + std::to_string(count) + " coins");
            break;
        case LuckyRewardType::Chest:
            EXPECT_EQ(PlayManager::Instance().GameType(), GameType::Chest);
            EXPECT_EQ(Round().RewardText->text, face + "a chest level next!");
            break;
        case LuckyRewardType::Dice:
            EXPECT_EQ(Round().CurrentState(), LuckyRound::State::Aiming) << "another throw";
            break;
        case LuckyRewardType::None:
            break;
    }
    if (Round().CurrentState() == LuckyRound::State::Done) {
        EXPECT_EQ(Round().SkipText->text, "Next");
    }
    // Going on hides the die with the floor.
    ASSERT_NO_FATAL_FAILURE(Tap(Round().SkipBtn));
    EXPECT_FALSE(die->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(dl::test::ScreenShown(UITagType::UIStart));
}

TEST_F(LuckyRoundTest, ATapIsNotAThrowAndANormalWinHasNoRound) {
    ASSERT_NO_FATAL_FAILURE(WinTheBossAndClaim());
    Touch(eng::PointerPhase::Down, {540, 900});
    Touch(eng::PointerPhase::Up, {540, 910});
    Frames(1);
    EXPECT_EQ(Round().CurrentState(), LuckyRound::State::Aiming);
    ASSERT_NO_FATAL_FAILURE(Tap(Round().SkipBtn));
    // The level after the boss is a normal one; its win goes straight on to the start screen.
    PlayManager& pm = PlayManager::Instance();
    ASSERT_EQ(pm.GameType(), GameType::Normal);
    pm.OnGameStart();
    Frames(3);
    pm.OnGameCompleted();
    EXPECT_FALSE(pm.LuckyRoundDue());
    pm.AfterResult();
    EXPECT_FALSE(Round().IsOn());
    EXPECT_TRUE(dl::test::ScreenShown(UITagType::UIStart));
    EXPECT_EQ(Round().RoundsPlayed(), 1);
}

}  // namespace
