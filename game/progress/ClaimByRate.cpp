/*
 * Pays a reward by the rate at which a running bar is stopped. Init wires the callbacks to the
 * video button, StartQte sets the bar going, a click stops it and keeps the rate, and the reward
 * callback pays that rate.
 */
#include "game/progress/ClaimByRate.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/RewardAdBtnMgr.h"
#include "game/progress/VideoQte.h"

void ClaimByRate::Awake() {
    // The leading :: is needed because the member of the same name hides the type.
    if (!VideoQte && VideoQteObj) VideoQte = VideoQteObj->GetComponent<::VideoQte>();
}

void ClaimByRate::Init(RewardAction rewardAct, std::function<void()> showAct, std::function<void()> clickAct) {
    RewardAct = std::move(rewardAct);
    EnableResponse = true;
    ClickDelegate = [this, clickAct = std::move(clickAct)] {
        if (VideoQte) {
            VideoQte->StopQTEAni();
            chosenRate_ = VideoQte->CurrentVideoRate();
            chosen_ = true;
        }
        if (clickAct) clickAct();
    };
    ShowDelegate = std::move(showAct);
    RewardDelegate = [this] {
        int32_t rate = chosenRate_;
        // Without a click to fix the rate, the bar is stopped and read now.
        if (!chosen_ && VideoQte) {
            VideoQte->StopQTEAni();
            rate = VideoQte->CurrentVideoRate();
        }
        chosen_ = false;
        if (RewardAct) {
            // Calls a copy, so the action stays alive even if it calls Init and replaces RewardAct
            // while it runs.
            const RewardAction pay = RewardAct;
            pay(rate);
        }
    };
    // The video button plays through these.
    if (RewardAdBtnMgr* button = RewardAdBtn ? RewardAdBtn->GetComponent<RewardAdBtnMgr>() : nullptr) {
        button->EnableResponse = EnableResponse;
        // Forwards to the member instead of copying it, so a delegate set later is the one that
        // runs.
        button->ClickDelegate = [this] { ClickDelegate(); };
        button->ShowDelegate = [this] {
            if (ShowDelegate) ShowDelegate();
        };
        button->RewardDelegate = [this] { RewardDelegate(); };
    }
}

void ClaimByRate::StartQte(int32_t baseCount) {
    BaseRewardCount = baseCount;
    chosen_ = false;
    chosenRate_ = 0;
    if (VideoQte) VideoQte->PlayQTEAni();
    RefreshText();
}

void ClaimByRate::RefreshText() {
    if (!VideoRateText) return;
    // The bar may come after the claim in the frame: it reads the pointer's new place first.
    if (VideoQte) VideoQte->GetQTEResult();
    // The rate is added, not multiplied: 50 and 20 show "+70". The sum is 64-bit so that it cannot
    // overflow.
    const int64_t total = static_cast<int64_t>(BaseRewardCount) + (VideoQte ? VideoQte->CurrentVideoRate() : 0);
    if (total == shown_) return;
    shown_ = total;
    char buf[24] = "+";
    // std::to_chars writes no terminator, so its end pointer marks the length.
    const auto end = std::to_chars(buf + 1, buf + sizeof buf, total).ptr;
    VideoRateText->text.assign(buf, end);
}
