#pragma once
// A screen that only shows and hides its layout: it stands in for a screen whose own class is not
// written yet, so that the scene can be played with every screen in place (start, play, won,
// failed) and the panel manager's stacking and showing run as they will. It binds no parts and
// reacts to nothing.

#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class UIStandInPanel : public UIBase {
public:
    // Registers the stand-in for every tag that has no panel class yet; returns how many it took.
    static int RegisterWhereMissing(const std::vector<std::string>& tags);

    void OnCreate(const std::string& UITag) override;
    void FrameTick() override {}
    void PhysicsTick() override {}
    void OnShow() override;
    void OnFocused() override {}
    void OnRefocused() override {}
    void OnLostFocus() override {}
    void OnHide() override;
    void OnDestroy() override;

protected:
    void ReceiveMessage() override {}
};
