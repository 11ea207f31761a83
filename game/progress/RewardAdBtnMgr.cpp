/*
 * Runs a rewarded-ad button that switches between a waiting face with a countdown and a ready
 * face. Enabling it or closing an ad resets it to waiting; FixedUpdate then advances the countdown
 * and polls the ad service until an ad is ready, which stops both. A click hands the owner's
 * delegates to the ad service and shows the ad. The countdown is display only and does not decide
 * readiness.
 */
#include "game/progress/RewardAdBtnMgr.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/AdNetworkManager.h"
#include "game/ui/UIEventManager.h"

namespace {

void SetActive(eng::GameObject* o, bool active) {
    // Accepts null, and leaves an object alone when it is already in the wanted state.
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}

}  // namespace

void RewardAdBtnMgr::Start() {
    eng::GameObject& self = GetGameObject();
    if (IsButtonSelf) {
        if (auto* button = self.GetComponent<eng::Button>())
            button->AddListener([this] { OnClick(GetGameObject()); });
    } else {
        UIEventManager::Get(self).OnClick = [this](eng::GameObject& go) { OnClick(go); };
    }
}

void RewardAdBtnMgr::OnEnable() {
    // Starts above the 1-second limit, so the first FixedUpdate after enabling asks for an ad at
    // once.
    JudgeSpaceTime = 1.5f;
    ResetBtn();
}

void RewardAdBtnMgr::ResetBtn() {
    RewardAdReady = false;
    steps_ = 0;
    CurTime = 0;
    ShowFace(false);
    ShowCountdown();
}

void RewardAdBtnMgr::ShowFace(bool ready) {
    SetActive(WatchAdObj, ready);
    SetActive(WaitTrf, !ready);
    if (TimeText) SetActive(&TimeText->GetGameObject(), !ready);
}

void RewardAdBtnMgr::ShowCountdown() {
    if (!TimeText) return;
    // 9 during the first second, down to 1; 0 only at exactly 9 s; then nothing.
    const int32_t digit = CurTime <= WAITTIME ? WAITTIME - static_cast<int32_t>(CurTime) : -1;
    // Rewrites the text only when the digit changes, not on every fixed step.
    if (digit == shownDigit_) return;
    shownDigit_ = digit;
    TimeText->text = digit >= 0 ? std::to_string(digit) : std::string();
}

void RewardAdBtnMgr::FixedUpdate() {
    if (RewardAdReady) return;
    const float step = GetScene().GetTime().fixedDeltaTime;
    if (WaitTrf) WaitTrf->GetTransform().Rotate(eng::Vec3(0, 0, kSpinDegrees));
    ++steps_;
    // Multiplied from a step count so that rounding errors do not add up: at 0.02 s a step, step
    // 450 lands on 9 s.
    CurTime = static_cast<float>(steps_) * step;
    JudgeSpaceTime += step;
    ShowCountdown();
    if (JudgeSpaceTime > 1) {
        if (IsRewardAdReady()) {
            ShowFace(true);
            if (LoadedDelegate) LoadedDelegate();
        }
        JudgeSpaceTime = 0;
    }
}

bool RewardAdBtnMgr::IsRewardAdReady() {
    RewardAdReady = AdNetworkManager::Instance().IsRewardVideoReady();
    return RewardAdReady;
}

void RewardAdBtnMgr::OnClick(eng::GameObject&) {
    if (!RewardAdReady || !EnableResponse) return;
    if (ClickDelegate) ClickDelegate();
    // Asks again, as the ad may have gone since the last poll. A "no" also clears RewardAdReady,
    // which restarts the polling.
    if (!IsRewardAdReady()) return;
    AdNetworkManager& ads = AdNetworkManager::Instance();
    // The callbacks are set before the ad is shown, so they are in place for its first event.
    ads.EventRewarded = RewardDelegate;
    ads.EventRewardShow = ShowDelegate;
    ads.EventClosedAd = [this] { CloseAct(); };
    ads.ShowRewardVideo();
}

void RewardAdBtnMgr::CloseAct() {
    // Resets first, so CloseDelegate finds the button already waiting.
    ResetBtn();
    if (CloseDelegate) CloseDelegate();
}
