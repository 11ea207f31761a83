#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/ui/UIAnalysis.h"
#include "game/ui/UILayoutKinds.h"
#include "game/ui/UIMaskManager.h"
#include "tests/support/Fixture.h"

namespace {

class ShippedLayoutsTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        UILayoutKinds::EnsureRegistered();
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
    std::vector<std::string> finish = result;
    finish.push_back("FinishEffect");
    const Screen screens[] = {
        {"UIStart",
         {"StickmanBirthUpgrade", "StickmanBirthTimeUpgrade", "DiceBirthTimeUpgrade", "Upgrade", "TipContent",
          "VibrateBtn", "VibrateEnable", "VibrateDisable", "UpgradeGuide", "UpgradeTip", "UpgradeHide",
          "BirthCountUpgradeTip"},
         {}},
        {"UIPlay",
         {"Root", "Home", "Stickman_Red", "Stickman_Yellow", "EnemyCount", "DiceCount", "Dice", "EnemyInfo", "TimeInfo",
          "LeftTime", "TimeBoard", "ChestInfo", "Stickman_Green", "BossInfo", "Boss_Red", "Boss_Yellow", "Boss_Green"},
         {"EnemyCount", "DiceCount", "LeftTime"}},
        {"UIFinish", finish, {"CoinText"}},
        {"UIFailed", result, {"CoinText"}},
    };
    ASSERT_NE(canvas, nullptr);
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.tag);
        eng::GameObject* root = eng::UILayout::Build(scene, std::string("UI/") + s.tag, canvas, {.inactiveRoot = true});
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), s.tag) << "the template is found by its tag";
        const UIAnalysis* index = root->GetComponent<UIAnalysis>();
        ASSERT_NE(index, nullptr);
        const auto parts = index->PanelAnalysis();
        EXPECT_EQ(parts.size(), s.parts.size());
        for (const std::string& name : s.parts) EXPECT_TRUE(parts.contains(name)) << name;
        for (const std::string& name : s.texts) EXPECT_NE(parts.at(name)->GetComponent<eng::Text>(), nullptr) << name;
    }
    eng::GameObject* won = canvas->FindChild("UIFinish");
    EXPECT_NE(won->FindDescendant("FinishEffect")->GetComponent<eng::ParticleSystem>(), nullptr);
    EXPECT_FALSE(eng::DevLog::Contains("", eng::LogLevel::Error)) << "no layout reported a problem";
}

TEST_F(ShippedLayoutsTest, TheMaskAndTheCanvasAreReady) {
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<eng::Canvas>(), nullptr);
    EXPECT_NE(canvas->GetComponent<eng::GraphicRaycaster>(), nullptr);
    ASSERT_NE(eng::UILayout::Build(scene, "UI/UIMask", canvas), nullptr);
    ASSERT_NE(UIMaskManager::StaticMaskObj, nullptr);
    EXPECT_FALSE(UIMaskManager::StaticMaskObj->ActiveSelf());
}

}  // namespace
