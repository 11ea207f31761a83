/*
 * Runs the start screen from panel callbacks, clicks told apart by object name, and the "Upgrade"
 * message. OnCreate has to come first, because it binds the part pointers that focus, frame and
 * click handling then use. The saved preferences decide the switches, the coin count and which
 * upgrade items appear, and they are read again at each refresh instead of being copied here.
 * InShowingUpgrade carries the open or closed state from one click to the next.
 */
#include "game/ui/screens/UIStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/progress/GameUpgrade.h"
#include "game/progress/PlayerCoin.h"
#include "game/progress/UpgradeGuide.h"
#include "game/progress/UpgradePositionMgr.h"
#include "game/services/AdsShowManager.h"
#include "game/sound/SoundMgr.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/screens/LevelLabel.h"

namespace {

PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

// Without a position manager this gives the origin, so the callers still get a usable place: the
// dice item would then sit at (0, 15, 0).
eng::Vec3 Anchor(UpgradePositionType type) {
    const UpgradePositionMgr* anchors = UpgradePositionMgr::Instance();
    return anchors ? anchors->GetUIPositionByType(type) : eng::Vec3(0);
}

// Takes null, and leaves an object alone when it is already in the wanted state, so FrameTick can
// ask for the same state every frame at no cost beyond the check.
void SetActive(eng::GameObject* o, bool active) {
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

}  // namespace

void UIStart::OnCreate(const std::string& UITag) {
    UIObjects = UsePanelTemplate(UITag);
    SetPanelLayer(UILayer::Low);
    // Looks the parts up in UIObjects, so the template has to be in place by now.
    BindUIObjects();
    ReceiveMessage();
}

void UIStart::BindUIObjects() {
    StickmanBirthUpgrade = &BindPart(UIObjects, "StickmanBirthUpgrade");
    StickmanBirthTimeUpgrade = &BindPart(UIObjects, "StickmanBirthTimeUpgrade");
    DiceBirthTimeUpgrade = &BindPart(UIObjects, "DiceBirthTimeUpgrade");
    Upgrade = &BindPart(UIObjects, "Upgrade");
    TipContent = &BindPart(UIObjects, "TipContent");
    VibrateBtn = &BindPart(UIObjects, "VibrateBtn");
    VibrateEnable = &BindPart(UIObjects, "VibrateEnable");
    VibrateDisable = &BindPart(UIObjects, "VibrateDisable");
    SoundBtn = &BindPart(UIObjects, "SoundBtn");
    SoundEnable = &BindPart(UIObjects, "SoundEnable");
    SoundDisable = &BindPart(UIObjects, "SoundDisable");
    // The leading :: is needed because the member of the same name hides the class inside UIStart.
    UpgradeGuide = &BindPart<::UpgradeGuide>(UIObjects, "UpgradeGuide", "UpgradeGuide component");
    UpgradeTip = &BindPart(UIObjects, "UpgradeTip");
    UpgradeHide = &BindPart(UIObjects, "UpgradeHide");
    BirthCountUpgradeTip = &BindPart(UIObjects, "BirthCountUpgradeTip");
    // One handler serves all four buttons and compares names, so their names must differ. The
    // lambda holds `this`, so no click may arrive once this screen object is gone.
    for (eng::GameObject* button : {VibrateBtn, Upgrade, UpgradeHide, SoundBtn})
        UIEventManager::Get(*button).OnClick = [this](eng::GameObject& go) { OnClick(go); };
    LevelText = &BindPart<eng::Text>(UIObjects, "LevelText", "text");
}

void UIStart::ReceiveMessage() { ReceiveMsg("Upgrade", MessageMgr::MessageDelegate(this, &UIStart::OnUpgradeMessage)); }

void UIStart::OnShow() { ThisPanel()->SetActive(true); }
void UIStart::OnHide() { ThisPanel()->SetActive(false); }
void UIStart::OnDestroy() { ThisPanel()->GetScene().Destroy(*ThisPanel()); }

// Leaves UpgradeHide and TipContent to the caller. Clearing the flag makes the next click on
// "Upgrade" open the items again.
void UIStart::HideItems() {
    SetActive(StickmanBirthUpgrade, false);
    SetActive(StickmanBirthTimeUpgrade, false);
    SetActive(DiceBirthTimeUpgrade, false);
    InShowingUpgrade = false;
}

// The two icons are tested apart, so a stored value other than 0 or 1 shows neither. A click turns
// any value but 1 into 1, which brings an icon back.
void UIStart::ShowVibrate() {
    const int32_t vibrate = Prefs().Vibrate();
    SetActive(VibrateDisable, vibrate == 0);
    SetActive(VibrateEnable, vibrate == 1);
}

void UIStart::ShowSound() {
    const int32_t sound = Prefs().Sound();
    SetActive(SoundDisable, sound == 0);
    SetActive(SoundEnable, sound == 1);
}

void UIStart::OnFocused() {
    HideItems();
    SetActive(TipContent, true);
    SetActive(UpgradeHide, false);
    SetActive(UpgradeTip, GameUpgrade::Instance().EnableUpgrade());
    ShowVibrate();
    ShowSound();
    if (PlayerCoin* coin = PlayerCoin::Instance()) coin->UpdateCoin(Prefs().PlayerCoin());
    // Has to come before the guide check below, which reads whether this button is active. At
    // level 1 it is hidden, from level 2 on it shows.
    SetActive(Upgrade, Prefs().CurrentLevel() > 1);
    // The hand points at the "Upgrade" button: never while that button is hidden.
    if (GameUpgrade::Instance().EnableShowUpgradeBirthCountTip() && Upgrade->ActiveSelf()) UpgradeGuide->Show();
    else UpgradeGuide->Hide();
    LevelLabel::Show(LevelText);
    if (AdsShowManager* ads = AdsShowManager::Instance()) ads->StartBanner();
    OnComponentsFocused(UIComponents);
}

void UIStart::FrameTick() {
    // The level behind the screen may be set up after it is focused.
    LevelLabel::Show(LevelText);
    GameUpgrade& upgrades = GameUpgrade::Instance();
    SetActive(UpgradeTip, upgrades.EnableUpgrade());
    // This can only take the tip away, once its condition stops holding. Turning it on is left to
    // a click on "Upgrade".
    if (BirthCountUpgradeTip->ActiveSelf()) SetActive(BirthCountUpgradeTip, upgrades.EnableShowUpgradeBirthCountTip());
}

void UIStart::OnClick(eng::GameObject& Go) {
    if (Go.Name() == Upgrade->Name()) {
        const bool open = !InShowingUpgrade;
        if (open) ShowUpgradeItems({true, true, true});
        else HideItems();
        // ShowUpgradeItems does not touch the flag, so opening has to record it here; for closing,
        // HideItems has already cleared it.
        InShowingUpgrade = open;
        SetActive(UpgradeHide, open);
        SetActive(TipContent, !open);
        SetActive(BirthCountUpgradeTip, GameUpgrade::Instance().EnableShowUpgradeBirthCountTip());
        UpgradeGuide->Hide();
    } else if (Go.Name() == VibrateBtn->Name()) {
        Prefs().Vibrate(Prefs().Vibrate() != 1 ? 1 : 0);
        ShowVibrate();
    } else if (Go.Name() == SoundBtn->Name()) {
        // The sound switch flips as the vibration switch does; turned off, what still sounds stops.
        Prefs().Sound(Prefs().Sound() != 1 ? 1 : 0);
        ShowSound();
        if (SoundMgr* sound = SoundMgr::Instance(); sound && Prefs().Sound() != 1) sound->Mute();
    } else if (Go.Name() == UpgradeHide->Name()) {
        HideItems();
        SetActive(UpgradeHide, false);
        SetActive(TipContent, true);
        UpgradeGuide->Hide();
    }
}

// Hidden items are placed as well, so they are already at their anchors when a later call shows
// them. The slide flags matter only for items that are active by the time they are placed.
void UIStart::ShowUpgradeItems(const std::array<bool, 3>& withAnis) {
    const int32_t level = Prefs().CurrentLevel();
    const int32_t count = Prefs().BirthCountLevel();
    eng::TweenRunner& tweens = ThisPanel()->GetScene().Tweens();
    auto place = [&](eng::GameObject& item, eng::Vec3 at, bool slide) {
        tweens.Kill(item.GetTransform());  // a slide still running would pull it elsewhere
        item.GetTransform().SetLocalPosition(at);
        if (slide) ShowItemAni(item);
    };
    // Activation comes before placing, since ShowItemAni skips an inactive item. By birth count
    // level: 1 shows only the first item, at PlayerBirth_0; 2 adds the second at PlayerBirth_1; 3
    // moves the first to PlayerBirth_2; 5 adds the dice item.
    SetActive(StickmanBirthUpgrade, level > 0);
    SetActive(StickmanBirthTimeUpgrade, count > 1);
    place(*StickmanBirthUpgrade,
          Anchor(count < 3 ? UpgradePositionType::PlayerBirth_0 : UpgradePositionType::PlayerBirth_2), withAnis[0]);
    place(*StickmanBirthTimeUpgrade, Anchor(UpgradePositionType::PlayerBirth_1), withAnis[1]);
    SetActive(DiceBirthTimeUpgrade, count > 4);
    place(*DiceBirthTimeUpgrade, Anchor(UpgradePositionType::DicePosition) + eng::Vec3(0, kDiceItemLift, 0), withAnis[2]);
}

// Takes the item's current position as the end of the slide, so it must be placed first. An item
// placed at y 200 drops to 165 and rises back in 0.35 s.
void UIStart::ShowItemAni(eng::GameObject& item) {
    if (!item.ActiveInHierarchy()) return;
    eng::Transform& t = item.GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    t.SetLocalPosition(p - eng::Vec3(0, kSlideDepth, 0));
    item.GetScene().Tweens().MoveLocal(t, p, kSlideSeconds);
}

void UIStart::OnGameStart() { SetActive(TipContent, false); }

void UIStart::OnUpgradeMessage(const MessageKeyValue& kv) {
    if (kv.key == "BirthCount") {
        const int32_t count = Prefs().BirthCountLevel();
        // Slides only where the new level changes the layout: at 2 the second item appears, at 3
        // the first one moves, at 5 the dice item appears. At 4 the items are just put in place
        // again.
        ShowUpgradeItems({count == 2 || count == 3, count == 2 || count == 3, count == 5});
    }
    // Done for every key, not just "BirthCount", so the shown balance follows any upgrade message.
    if (PlayerCoin* coin = PlayerCoin::Instance()) coin->UpdateCoin(Prefs().PlayerCoin());
}
