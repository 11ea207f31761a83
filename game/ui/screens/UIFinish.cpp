#include "game/ui/screens/UIFinish.h"

#include "engine/render/ParticleSystem.h"

void UIFinish::BindUIComponent() {
    UIResultBase::BindParts();
    FinishEffect = &BindPart<eng::ParticleSystem>(UIObjects, "FinishEffect", "particle system");
}

void UIFinish::OnFocusedFirst() { FinishEffect->Play(); }
