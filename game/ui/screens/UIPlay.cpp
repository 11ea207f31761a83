/*
 * Keeps the play screen in step with the play manager. OnCreate looks up the parts; OnFocused then
 * resets them for the level at hand and picks the info block for its kind; FrameTick spins the die
 * and rewrites the counts, or in a chest level runs the countdown that ShowTimeInfo set up.
 * OnFocused has to come before the first tick of a chest level: with CurrentLeftTime still at its
 * initial 0, the level would complete as soon as it is being played.
 */
#include "game/ui/screens/UIPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/flow/PlayManager.h"
#include "game/services/AdsShowManager.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITagType.h"
#include "game/ui/screens/LevelLabel.h"
#include "game/ui/screens/ScreenText.h"

namespace {

// Skips a missing object and one already in the wanted state, so focusing again does not switch
// objects needlessly.
void SetActive(eng::GameObject* o, bool active) {
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

}  // namespace

void UIPlay::OnCreate(const std::string& UITag) {
    UIObjects = UsePanelTemplate(UITag);
    SetPanelLayer(UILayer::Low);
    // Needs UIObjects filled by the line above, since the parts are looked up in it.
    BindUIObjects();
    ReceiveMessage();
}

void UIPlay::BindUIObjects() {
    Root = &BindPart(UIObjects, "Root");
    HomtBtn = &BindPart(UIObjects, "Home");
    Stickman_Red = &BindPart(UIObjects, "Stickman_Red");
    Stickman_Yellow = &BindPart(UIObjects, "Stickman_Yellow");
    EnemyCount = &BindPart<eng::Text>(UIObjects, "EnemyCount", "text");
    DiceCount = &BindPart<eng::Text>(UIObjects, "DiceCount", "text");
    DiceTrf = &BindPart(UIObjects, "Dice").GetTransform();
    EnemyInfo = &BindPart(UIObjects, "EnemyInfo");
    TimeInfo = &BindPart(UIObjects, "TimeInfo");
    LeftTime = &BindPart<eng::Text>(UIObjects, "LeftTime", "text");
    TimeBoard = &BindPart(UIObjects, "TimeBoard").GetTransform();
    ChestInfo = &BindPart(UIObjects, "ChestInfo");
    Stickman_Green = &BindPart(UIObjects, "Stickman_Green");
    BossInfo = &BindPart(UIObjects, "BossInfo");
    Boss_Red = &BindPart(UIObjects, "Boss_Red");
    Boss_Yellow = &BindPart(UIObjects, "Boss_Yellow");
    Boss_Green = &BindPart(UIObjects, "Boss_Green");
    LevelText = &BindPart<eng::Text>(UIObjects, "LevelText", "text");
    // The board's resting place is read once, before a slide has moved it. ShowTimeInfo works from
    // this copy, so a slide cut short does not shift the place the next one ends at.
    TimeBoardOriPos = TimeBoard->LocalPosition();
    UIEventManager::Get(*HomtBtn).OnClick = [this](eng::GameObject& go) { OnClick(go); };
}

void UIPlay::OnShow() { ThisPanel()->SetActive(true); }
void UIPlay::OnHide() { ThisPanel()->SetActive(false); }
void UIPlay::OnDestroy() { ThisPanel()->GetScene().Destroy(*ThisPanel()); }

void UIPlay::OnFocused() {
    PlayManager& play = PlayManager::Instance();
    eng::Vec3 angles = DiceTrf->LocalEulerAngles();
    // Only the yaw goes back to zero, the one angle the spin in FrameTick adds to; the die keeps
    // its tilt about x and z.
    angles.y = 0;
    DiceTrf->SetLocalEulerAngles(angles);
    // The names must match exactly: a colour other than these three hides all six figures.
    const std::string color = play.EnemyColor();
    SetActive(Stickman_Yellow, color == "Yellow");
    SetActive(Stickman_Red, color == "Red");
    SetActive(Stickman_Green, color == "Green");
    SetActive(Boss_Yellow, color == "Yellow");
    SetActive(Boss_Red, color == "Red");
    SetActive(Boss_Green, color == "Green");
    ScreenText::Set(DiceCount, "x", play.LeftDice());
    LevelLabel::Show(LevelText);
    switch (play.GameType()) {
        case GameType::Normal:
            SetActive(EnemyInfo, true);
            SetActive(TimeInfo, false);
            SetActive(ChestInfo, false);
            SetActive(BossInfo, false);
            ScreenText::Set(EnemyCount, "x", play.LeftEnemy());
            break;
        case GameType::Chest:
            SetActive(EnemyInfo, false);
            SetActive(ChestInfo, true);
            SetActive(BossInfo, false);
            // Switches TimeInfo on itself, which is why this case does not set it.
            ShowTimeInfo();
            break;
        case GameType::Boss:
            SetActive(EnemyInfo, false);
            SetActive(ChestInfo, false);
            SetActive(TimeInfo, false);
            SetActive(BossInfo, true);
            break;
    }
    OnComponentsFocused(UIComponents);
}

void UIPlay::ShowTimeInfo() {
    SetActive(TimeInfo, true);
    CurrentLeftTime = PlayManager::BonusMaxTime;
    chestCompleted_ = false;
    // The cast drops the fraction, so 44.98 seconds left reads "44s".
    ScreenText::Set(LeftTime, "", static_cast<int64_t>(CurrentLeftTime), "s");
    eng::TweenRunner& tweens = ThisPanel()->GetScene().Tweens();
    // A slide still running from an earlier focus would go on moving the board against the new
    // one.
    tweens.Kill(*TimeBoard);
    // Starts 50 units above the resting place and comes down to it in 0.35 seconds.
    TimeBoard->SetLocalPosition(TimeBoardOriPos + eng::Vec3(0, kBoardDrop, 0));
    tweens.MoveLocal(*TimeBoard, TimeBoardOriPos, kBoardSeconds);
}

void UIPlay::FrameTick() {
    PlayManager& play = PlayManager::Instance();
    // A turn about the parent's y is the same as adding to the yaw, without reading the angles
    // back every frame; normalised, so that a long level does not grow the die.
    static const eng::Quat spin = eng::QuatFromEuler(eng::Vec3(0, kSpinPerFrame, 0));
    // At -1.5 degrees a frame a full turn takes 240 frames.
    DiceTrf->SetLocalRotation(glm::normalize(spin * DiceTrf->LocalRotation()));
    ScreenText::Set(DiceCount, "x", play.LeftDice());
    switch (play.GameType()) {
        case GameType::Normal: ScreenText::Set(EnemyCount, "x", play.LeftEnemy()); break;
        case GameType::Chest: ChestCountdown(); break;
        case GameType::Boss: break;
    }
}

void UIPlay::ChestCountdown() {
    PlayManager& play = PlayManager::Instance();
    const GameState state = play.GameState();
    // Time also passes in PrePlaying, but stands still in the other states, for example once the
    // level is over.
    if (CurrentLeftTime > 0 && (state == GameState::PrePlaying || state == GameState::Playing)) {
        float t = CurrentLeftTime - ThisPanel()->GetScene().GetTime().deltaTime;
        // With 0.01 s left and a frame of 0.016 s the result would be -0.006; it is held at 0.
        if (t <= 0) t = 0;
        CurrentLeftTime = t;
        ScreenText::Set(LeftTime, "", static_cast<int64_t>(t), "s");
    }
    // Tested apart from the countdown, so the frame that reaches 0 can complete the level itself,
    // while a clock that runs out in PrePlaying waits here until the state is Playing.
    if (CurrentLeftTime <= 0 && !chestCompleted_ && state == GameState::Playing) {
        // Set before the call, so that later ticks at 0 do not complete the level again;
        // ShowTimeInfo clears it.
        chestCompleted_ = true;
        play.OnGameCompleted();
    }
}

void UIPlay::OnClick(eng::GameObject& Go) {
    // The button is recognised by its object's name, so the back key can call this with HomtBtn
    // just as a click does.
    if (Go.Name() != HomtBtn->Name()) return;
    UIManager::HideUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UIStart);
    PlayManager::Instance().PlayBySavedKind();
    if (AdsShowManager* ads = AdsShowManager::Instance()) ads->ShowInterstitial();
}
