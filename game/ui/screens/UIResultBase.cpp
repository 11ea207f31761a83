/*
 * Carries a level's reward from showing through claim to closing. OnFocused opens one claim, which
 * OnClick or OnVideoReward takes by setting claimed_; both go on to FlyCoinAni, and from there
 * Landed and CompletedAct follow, the last hiding the screen. masking_ records that this screen
 * holds an input mask, from the flight's start until the delayed close or OnDestroy releases it.
 */
#include "game/ui/screens/UIResultBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/flow/PlayManager.h"
#include "game/progress/ClaimByRate.h"
#include "game/progress/PlayerCoin.h"
#include "game/services/AdsShowManager.h"
#include "game/ui/AnimationExtend.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UITagType.h"
#include "game/ui/screens/ScreenText.h"

void UIResultBase::OnCreate(const std::string& UITag) {
    // Kept for CompletedAct, which has to hide whichever screen derives from this class.
    tag_ = UITag;
    UIObjects = UsePanelTemplate(UITag);
    SetPanelLayer(UILayer::Low);
    // Must run before the next two lines, which use the GiveUp and ClaimByRate pointers it sets.
    BindParts();
    UIEventManager::Get(*GiveUp).OnClick = [this](eng::GameObject& go) { OnClick(go); };
    ClaimByRate->Init([this](int32_t videoReward) { OnVideoReward(videoReward); }, nullptr, nullptr);
    ReceiveMessage();
}

void UIResultBase::BindParts() {
    Root = &BindPart(UIObjects, "Root");
    CoinAni = &BindPart(UIObjects, "CoinAni");
    CoinText = &BindPart<eng::Text>(UIObjects, "CoinText", "text");
    GiveUp = &BindPart(UIObjects, "GiveUp");
    ClaimByRate = &BindPart<::ClaimByRate>(UIObjects, "ClaimByRate", "ClaimByRate component");
}

void UIResultBase::OnShow() { ThisPanel()->SetActive(true); }
void UIResultBase::OnHide() { ThisPanel()->SetActive(false); }
void UIResultBase::OnDestroy() {
    // Gone before it closed: its wait to close dies with it, and the mask it holds is let go.
    ThisPanel()->GetScene().Tweens().Kill(this);
    if (masking_) {
        masking_ = false;
        UIMaskManager::CancelMask();
    }
    ThisPanel()->GetScene().Destroy(*ThisPanel());
}

void UIResultBase::OnFocused() {
    OnFocusedFirst();
    claimed_ = false;
    RewardCount = PlayManager::Instance().RewardCount;
    ScreenText::Set(CoinText, "+", RewardCount);
    // The saved balance already holds the reward, so it is taken off for display only: with 650
    // saved and a reward of 150 the counter starts at 500.
    if (PlayerCoin* coin = PlayerCoin::Instance())
        coin->UpdateCoin(PlayerPrefsManager::CoinSum(PlayerPrefsManager::Instance().PlayerCoin(), -RewardCount));
    ClaimByRate->StartQte(RewardCount);
    OnComponentsFocused(UIComponents);
    if (AdsShowManager* ads = AdsShowManager::Instance()) ads->ShowInterstitial();
}

void UIResultBase::OnClick(eng::GameObject& Go) {
    if (Go.Name() != GiveUp->Name() || claimed_) return;
    claimed_ = true;
    FlyCoinAni(RewardCount);
}

void UIResultBase::OnVideoReward(int32_t videoReward) {
    if (claimed_) return;
    claimed_ = true;
    if (videoReward < 0) videoReward = 0;
    const int32_t total = PlayerPrefsManager::CoinSum(RewardCount, videoReward);
    ScreenText::Set(CoinText, "+", total);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Only the video's extra is added, as the reward itself is already saved. With a reward of 150
    // and a video bonus of 300 the text reads "+450" while the balance grows by 300.
    prefs.PlayerCoin(PlayerPrefsManager::CoinSum(prefs.PlayerCoin(), videoReward));
    FlyCoinAni(total);
}

void UIResultBase::FlyCoinAni(int32_t getedCoinCount) {
    UIMaskManager::RequestMask();
    masking_ = true;
    // Without a counter the target stays at zero.
    VTransform target;
    PlayerCoin* coin = PlayerCoin::Instance();
    if (coin) {
        coin->GetedCoinCount(getedCoinCount);
        target.position = coin->CoinBGPosition();
    }
    // Looks the counter up afresh on each call instead of capturing it, because it may be gone
    // while coins are still in the air.
    auto arrived = [] {
        if (PlayerCoin* c = PlayerCoin::Instance()) c->GetCoinAct();
    };
    // A flight that does not start ends at once: the screen is never left masked.
    if (!AnimationExtend::PlayAni(CoinAni, {}, target, [this] { Landed(); }, arrived)) Landed();
}

void UIResultBase::Landed() {
    if (PlayerCoin* coin = PlayerCoin::Instance()) coin->CoinCompletedAct();
    // Tied to this screen as its target, so the Kill in OnDestroy also stops the wait before its
    // callback can touch a destroyed panel.
    ThisPanel()->GetScene().Tweens().DelayedCall(kMaskSeconds, [this] {
        // Cleared before the screen closes, so a later OnDestroy does not cancel the mask a second
        // time.
        masking_ = false;
        UIMaskManager::CancelMask();
        CompletedAct();
    }).SetRealTime().SetTarget(this);
}

void UIResultBase::CompletedAct() {
    // Hidden first, so this screen is out of the way before the play manager moves on to what
    // follows.
    UIManager::HideUI(tag_);
    PlayManager::Instance().AfterResult();
}
