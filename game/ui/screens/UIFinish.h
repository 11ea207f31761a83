#pragma once
// The level-won screen: the result screen (see UIResultBase) with a burst of celebration each time
// it is focused, always from the start of the effect.

#include "game/ui/screens/UIResultBase.h"

namespace eng {
class ParticleSystem;
}

class UIFinish : public UIResultBase {
public:
    eng::ParticleSystem* FinishEffect = nullptr;

protected:
    void BindParts() override { BindUIComponent(); }
    void OnFocusedFirst() override;

private:
    void BindUIComponent();
};
