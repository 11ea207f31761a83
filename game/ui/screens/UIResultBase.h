#pragma once
// What the won and failed screens share. The play controller has already paid the level's reward
// into the saved balance when one of them is shown. The screen shows the reward ("+150"), starts
// the counter at the balance from before it, offers the bonus pointer's video and the plain claim,
// and is an occasion for an interstitial (AdsShowManager paces them); a claim flies the coins into
// the counter behind an input mask, and 0.2 s of real time after the last coin the mask lifts and
// the play controller takes over (AfterResult): the lucky round after a boss win, then the start
// screen with the next level set up.
//
// Each showing pays one claim: the first of the plain claim and a paid video wins, anything after
// it is ignored. A negative video bonus counts as none. A flight that cannot start (no coin
// animation to play) ends at once rather than leaving the screen masked, and a coin counter that is
// missing or gone is skipped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

namespace eng {
class Text;
}
class ClaimByRate;

class UIResultBase : public UIBase {
public:
    static constexpr float kMaskSeconds = 0.2f;

    eng::GameObject* Root = nullptr;
    eng::GameObject* CoinAni = nullptr;
    eng::Text* CoinText = nullptr;
    eng::GameObject* GiveUp = nullptr;
    ::ClaimByRate* ClaimByRate = nullptr;

    UIObjectMap UIObjects;
    std::vector<std::unique_ptr<UIComponentBase>> UIComponents;
    int32_t RewardCount = 0;

    void FrameTick() override {}
    void PhysicsTick() override {}
    void OnCreate(const std::string& UITag) override;
    void OnShow() override;
    void OnFocused() override;
    void OnRefocused() override { OnComponentsRefocused(UIComponents); }
    void OnLostFocus() override {}
    void OnHide() override;
    void OnDestroy() override;

    void OnClick(eng::GameObject& Go);
    // The video paid `videoReward` extra coins.
    void OnVideoReward(int32_t videoReward);
    void FlyCoinAni(int32_t getedCoinCount);
    void CompletedAct();

    // Whether this showing has paid its claim.
    bool Claimed() const { return claimed_; }

protected:
    void ReceiveMessage() override {}
    // Binds the parts both screens have; the won screen adds its effect.
    virtual void BindParts();
    // What the screen does first on focus (the won screen's effect).
    virtual void OnFocusedFirst() {}

private:
    void Landed();

    std::string tag_;
    bool claimed_ = false;
    bool masking_ = false;  // this screen's flight holds the mask until it closes
};
