#pragma once
// The start screen, shown before every level: the coin balance, the level's name, the start hint,
// the vibration and sound switches and, from the second level on, the "Upgrade" button that opens
// the three upgrade items, each laid out over the thing it upgrades in the scene. It does not start the level: the player's
// first drag does (the play controller then swaps this screen for the play screen).
//
// Every focus closes the items. The guide hand is shown when the stickman-count upgrade is worth
// pointing at and the "Upgrade" button it points at is itself shown, and hidden otherwise.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class UpgradeGuide;
namespace eng {
class Text;
}

class UIStart : public UIBase {
public:
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kSlideDepth = 35;       // canvas units below its place an item slides from
    static constexpr float kDiceItemLift = 15;     // the dice item sits this far above its anchor

    eng::GameObject* StickmanBirthUpgrade = nullptr;
    eng::GameObject* StickmanBirthTimeUpgrade = nullptr;
    eng::GameObject* DiceBirthTimeUpgrade = nullptr;
    eng::GameObject* Upgrade = nullptr;
    eng::GameObject* TipContent = nullptr;
    eng::GameObject* VibrateBtn = nullptr;
    eng::GameObject* VibrateEnable = nullptr;
    eng::GameObject* VibrateDisable = nullptr;
    eng::GameObject* SoundBtn = nullptr;
    eng::GameObject* SoundEnable = nullptr;
    eng::GameObject* SoundDisable = nullptr;
    ::UpgradeGuide* UpgradeGuide = nullptr;
    eng::GameObject* UpgradeTip = nullptr;
    eng::GameObject* UpgradeHide = nullptr;
    eng::GameObject* BirthCountUpgradeTip = nullptr;
    eng::Text* LevelText = nullptr;  // "Level 7", "Boss" or "Bonus"

    UIObjectMap UIObjects;
    std::vector<std::unique_ptr<UIComponentBase>> UIComponents;
    bool InShowingUpgrade = false;

    void FrameTick() override;
    void PhysicsTick() override {}
    void OnCreate(const std::string& UITag) override;
    void OnShow() override;
    void OnFocused() override;
    void OnRefocused() override { OnComponentsRefocused(UIComponents); }
    void OnLostFocus() override {}
    void OnHide() override;
    void OnDestroy() override;

    void OnClick(eng::GameObject& Go);
    // Lays the three items out at their anchors; `withAnis` asks each for the slide-in.
    void ShowUpgradeItems(const std::array<bool, 3>& withAnis);
    void ShowItemAni(eng::GameObject& item);
    void OnGameStart();

protected:
    void ReceiveMessage() override;

private:
    void BindUIObjects();
    void HideItems();
    void ShowVibrate();
    void ShowSound();
    void OnUpgradeMessage(const MessageKeyValue& kv);
};
