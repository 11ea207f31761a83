/*
 * Builds the game's own UI layouts into a scene and checks that the parts, texts and component
 * links the game code looks up are there. SetUp registers the progress layout kinds and builds the
 * canvas. The first test then hangs four screens under that canvas, compares each screen's name
 * index with a fixed list, and follows the component references inside them. The second checks the
 * canvas components and the touch mask. Both tests share the one scene and canvas that SetUp made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/CoinAnimation.h"
#include "game/progress/PlayerCoin.h"
#include "game/progress/ProgressLayoutKinds.h"
#include "game/progress/UpgradeGuide.h"
#include "game/progress/VideoQte.h"
#include "game/ui/UIAnalysis.h"
#include "game/ui/UILayoutKinds.h"
#include "game/ui/UIMaskManager.h"
#include "tests/support/Fixture.h"

namespace {

class ShippedLayoutsTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Registration comes before the first Build, so the kinds are known when a layout asks for
        // them.
        ProgressLayoutKinds::EnsureRegistered();
        canvas = eng::UILayout::Build(scene, "UI/UICanvas", nullptr);
    }
    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
};

// The parts each screen binds, in its binding order, and which of them must carry a text.
TEST_F(ShippedLayoutsTest, EveryScreenIndexesThePartsItsCodeBinds) {
    struct Screen {
        const char* tag;
        std::vector<std::string> parts;
        std::vector<std::string> texts;
    };
    const std::vector<std::string> result = {"Root", "CoinAni", "CoinText", "GiveUp", "ClaimByRate"};
    // The won screen has the five parts of the failed screen plus its effect, so a part added to
    // the shared list is expected in both.
    std::vector<std::string> finish = result;
    finish.push_back("FinishEffect");
    const Screen screens[] = {
        {"UIStart",
         {"StickmanBirthUpgrade", "StickmanBirthTimeUpgrade", "DiceBirthTimeUpgrade", "Upgrade", "TipContent",
          "VibrateBtn", "VibrateEnable", "VibrateDisable", "SoundBtn", "SoundEnable", "SoundDisable", "UpgradeGuide",
          "UpgradeTip", "UpgradeHide", "BirthCountUpgradeTip", "LevelText"},
         {"LevelText"}},
        {"UIPlay",
         {"Root", "Home", "Stickman_Red", "Stickman_Yellow", "EnemyCount", "DiceCount", "Dice", "EnemyInfo", "TimeInfo",
          "LeftTime", "TimeBoard", "ChestInfo", "Stickman_Green", "BossInfo", "Boss_Red", "Boss_Yellow", "Boss_Green",
          "LevelText"},
         {"EnemyCount", "DiceCount", "LeftTime", "LevelText"}},
        {"UIFinish", finish, {"CoinText"}},
        {"UIFailed", result, {"CoinText"}},
    };
    ASSERT_NE(canvas, nullptr);
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.tag);
        // The root is built inactive, so the search for PlayerCoin further down has to include
        // inactive objects.
        eng::GameObject* root = eng::UILayout::Build(scene, std::string("UI/") + s.tag, canvas, {.inactiveRoot = true});
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), s.tag) << "the template is found by its tag";
        const UIAnalysis* index = root->GetComponent<UIAnalysis>();
        ASSERT_NE(index, nullptr);
        const auto parts = index->PanelAnalysis();
        // Equal size together with each listed name being present makes the match exact, because
        // the list holds no name twice. A part added to the UIStart layout gives 17 against 16 and
        // fails here.
        EXPECT_EQ(parts.size(), s.parts.size());
        for (const std::string& name : s.parts) EXPECT_TRUE(parts.contains(name)) << name;
        for (const std::string& name : s.texts) EXPECT_NE(parts.at(name)->GetComponent<eng::Text>(), nullptr) << name;
    }
    eng::GameObject* won = canvas->FindChild("UIFinish");
    EXPECT_NE(won->FindDescendant("FinishEffect")->GetComponent<eng::ParticleSystem>(), nullptr);

    // What the screens' code reaches through components rather than by part name.
    for (const char* tag : {"UIStart", "UIFinish", "UIFailed"}) {
        SCOPED_TRACE(tag);
        std::vector<PlayerCoin*> counters;
        canvas->FindChild(tag)->GetComponentsInChildren<PlayerCoin>(counters, true);
        // This has to be an ASSERT, since the next lines index counters[0].
        ASSERT_EQ(counters.size(), 1u) << "one coin counter";
        EXPECT_NE(counters[0]->CoinText, nullptr);
        EXPECT_NE(counters[0]->CoinBG, nullptr);
        // The tag is wrapped in a std::string because comparing two char pointers would compare
        // addresses, not the text.
        EXPECT_EQ(counters[0]->UpdateSelf, std::string(tag) == "UIStart") << "result screens count up themselves";
    }
    for (const char* tag : {"UIFinish", "UIFailed"}) {
        SCOPED_TRACE(tag);
        eng::GameObject* screen = canvas->FindChild(tag);
        EXPECT_NE(screen->FindDescendant("CoinAni")->GetComponent<CoinAnimation>(), nullptr);
        auto* claim = screen->FindDescendant("ClaimByRate")->GetComponent<ClaimByRate>();
        ASSERT_NE(claim, nullptr);
        EXPECT_NE(claim->VideoRateText, nullptr);
        ASSERT_NE(claim->RewardAdBtn, nullptr);
        for (const char* part : {"TimeText", "WaitTrf", "WatchAdObj"})
            EXPECT_NE(claim->RewardAdBtn->FindDescendant(part), nullptr) << part;
        ASSERT_NE(claim->VideoQteObj, nullptr);
        auto* qte = claim->VideoQteObj->GetComponent<VideoQte>();
        ASSERT_NE(qte, nullptr);
        EXPECT_NE(qte->QTEZhiZhen, nullptr);
        ASSERT_EQ(qte->AreaInfos.size(), 3u);
        // Starting from 0 means the first area must already lie to the right of x 0, and each
        // later one strictly right of the one before. Positions 40, 90, 150 would pass, while 40,
        // 40, 150 would fail at the second.
        float last = 0;
        for (const VideoQte::AreaInfo& area : qte->AreaInfos) {
            ASSERT_NE(area.PositionTrf, nullptr);
            EXPECT_GT(area.PositionTrf->LocalPosition().x, last) << "listed narrowest first";
            last = area.PositionTrf->LocalPosition().x;
        }
    }
    auto* guide = canvas->FindChild("UIStart")->FindDescendant("UpgradeGuide")->GetComponent<UpgradeGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_NE(guide->HandTrf, nullptr);
    // Checked after the builds, so that an error logged while building the canvas or a screen
    // counts too.
    EXPECT_FALSE(eng::DevLog::Contains("", eng::LogLevel::Error)) << "no layout reported a problem";
}

TEST_F(ShippedLayoutsTest, TheMaskAndTheCanvasAreReady) {
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<eng::Canvas>(), nullptr);
    EXPECT_NE(canvas->GetComponent<eng::GraphicRaycaster>(), nullptr);
    // StaticMaskObj has to be set by the time Build returns, and the mask stays hidden until
    // something requests it.
    ASSERT_NE(eng::UILayout::Build(scene, "UI/UIMask", canvas), nullptr);
    ASSERT_NE(UIMaskManager::StaticMaskObj, nullptr);
    EXPECT_FALSE(UIMaskManager::StaticMaskObj->ActiveSelf());
}

}  // namespace
