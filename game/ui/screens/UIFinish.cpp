#include "game/ui/screens/UIFinish.h"

#include "engine/render/ParticleSystem.h"

void UIFinish::BindUIComponent() {
    UIResultBase::BindParts();
    FinishEffect = &BindPart<eng::ParticleSystem>(UIObjects, "FinishEffect", "particle system");
}

void UIFinish::OnFocusedFirst() {
    // Play alone would carry on a burst still under way (the screen hidden or focused again within
    // the effect) instead of starting it afresh.
    FinishEffect->Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    FinishEffect->Play();
}
