/*
 * Turns time spent beyond the defeat line into a failed level, using a per-unit total that grows
 * by deltaTime.
 */
#include "game/ai/FailedListener.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/PlayControl.h"

void FailedListener::OnEnable() {
    ZPos = GetTransform().LocalPosition().z;
    PassedTime = 0;
}

void FailedListener::Update() {
    ZPos = GetTransform().LocalPosition().z;
    PlayControl& play = PlayControl::Current();
    // The negated comparison also returns for a NaN z.
    if (!(ZPos < EndLineZPos()) || play.GameState() != GameState::Playing) return;
    PassedTime += GetScene().GetTime().deltaTime;
    if (PassedTime >= StayTime && play.GameState() == GameState::Playing) play.OnGameFailed();
}
