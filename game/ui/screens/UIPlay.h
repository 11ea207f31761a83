#pragma once
// The play screen, shown while a level is played: the level's name, the dice held beside a spinning
// die, the enemies left and their team's colour in normal levels, the 45-second countdown in chest
// levels, the boss banner in boss levels, and the home button that gives the level up and sets it
// up afresh behind the start screen.
//
// In a chest level the countdown ends the level: it runs while the level is starting or being
// played, and when it reaches 0 it completes the level once, while it is being played.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui/UIBase.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng

class UIPlay : public UIBase {
public:
    static constexpr float kSpinPerFrame = -1.5f;  // degrees about y, per frame whatever the frame rate
    static constexpr float kBoardDrop = 50;
    static constexpr float kBoardSeconds = 0.35f;

    eng::GameObject* Root = nullptr;
    eng::GameObject* HomtBtn = nullptr;
    eng::GameObject* Stickman_Red = nullptr;
    eng::GameObject* Stickman_Yellow = nullptr;
    eng::Text* EnemyCount = nullptr;
    eng::Text* DiceCount = nullptr;
    eng::Transform* DiceTrf = nullptr;
    eng::GameObject* EnemyInfo = nullptr;
    eng::GameObject* TimeInfo = nullptr;
    eng::Text* LeftTime = nullptr;
    eng::Transform* TimeBoard = nullptr;
    eng::GameObject* ChestInfo = nullptr;
    eng::GameObject* Stickman_Green = nullptr;
    eng::GameObject* BossInfo = nullptr;
    eng::GameObject* Boss_Red = nullptr;
    eng::GameObject* Boss_Yellow = nullptr;
    eng::GameObject* Boss_Green = nullptr;
    eng::Text* LevelText = nullptr;  // "Level 7", "Boss" or "Bonus"

    eng::Vec3 TimeBoardOriPos{0};
    UIObjectMap UIObjects;
    std::vector<std::unique_ptr<UIComponentBase>> UIComponents;
    float CurrentLeftTime = 0;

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
    void ShowTimeInfo();

protected:
    void ReceiveMessage() override {}

private:
    void BindUIObjects();
    void ChestCountdown();

    bool chestCompleted_ = false;
};
