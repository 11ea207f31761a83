#pragma once
// The rewarded-video claim of the result screens: the offer text ("+" and the reward plus the
// bonus under the swinging pointer, kept current every frame once the pointer has moved, so it
// never names the area the pointer was over a frame before) and the notifications its video
// button is given: Init hands ClickDelegate, ShowDelegate and RewardDelegate to the
// RewardAdBtnMgr on RewardAdBtn, which plays the video and calls them.
//
// The bonus is the one the pointer showed when the player chose the video: the click stops the
// swing and keeps that value, and the payout pays it (a payout without a click stops the swing and
// reads the pointer then).

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class VideoQte;

class ClaimByRate : public eng::Component {
public:
    using RewardAction = std::function<void(int32_t videoReward)>;

    eng::Text* VideoRateText = nullptr;
    eng::GameObject* RewardAdBtn = nullptr;
    ::VideoQte* VideoQte = nullptr;
    // The object whose VideoQte to use, when it is named before it has one (a layout whose bar is
    // inside the claim): VideoQte is taken from it when the claim wakes.
    eng::GameObject* VideoQteObj = nullptr;
    RewardAction RewardAct;
    int32_t BaseRewardCount = 0;

    // What the video button calls: the player chose the video, a video was shown, it paid.
    bool EnableResponse = false;
    std::function<void()> ClickDelegate;
    std::function<void()> ShowDelegate;
    std::function<void()> RewardDelegate;

    void Init(RewardAction rewardAct, std::function<void()> showAct, std::function<void()> clickAct);
    // A new offer on `baseCount`: the pointer swings again.
    void StartQte(int32_t baseCount);

    void Awake() override;
    void OnEnable() override { RefreshText(); }
    void LateUpdate() override { RefreshText(); }

private:
    void RefreshText();

    bool chosen_ = false;
    int32_t chosenRate_ = 0;
    int64_t shown_ = INT64_MIN;
};
