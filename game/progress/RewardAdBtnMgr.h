#pragma once
// The rewarded-video button: while no video is ready it turns its spinner and counts 9 seconds
// down (the text runs "9" to "1", "0" at exactly 9 s, then nothing, and the button keeps waiting),
// asking the ads manager once a second whether a video has loaded; the first question comes on the
// first physics step after the button shows. Once one has, it shows its watch face and tells its
// owner (LoadedDelegate). A click on the face (with EnableResponse) tells the owner
// (ClickDelegate), asks once more, and plays the video with the owner's reward notification; when
// the video has closed, watched or not, the button goes back to waiting (CloseDelegate).
//
// The countdown counts physics steps, so 450 steps of 0.02 s are exactly 9 s.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class RewardAdBtnMgr : public eng::Component {
public:
    static constexpr int32_t WAITTIME = 9;
    static constexpr float kSpinDegrees = -2;  // the spinner's turn per physics step

    eng::Text* TimeText = nullptr;
    eng::GameObject* WaitTrf = nullptr;
    eng::GameObject* WatchAdObj = nullptr;
    bool IsButtonSelf = false;  // clicks from this object's Button (true) or its UIEventManager
    float CurTime = 0;
    bool RewardAdReady = false;
    float JudgeSpaceTime = 0;
    bool EnableResponse = false;
    std::function<void()> ClickDelegate;
    std::function<void()> ShowDelegate;
    std::function<void()> RewardDelegate;
    std::function<void()> LoadedDelegate;
    std::function<void()> CloseDelegate;

    void OnClick(eng::GameObject& obj);
    bool IsRewardAdReady();
    void ResetBtn();
    void CloseAct();

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void ShowCountdown();
    void ShowFace(bool ready);

    int32_t steps_ = 0;        // physics steps waited, which CurTime is made from
    int32_t shownDigit_ = -2;  // the countdown text now on screen (-1: empty)
};
