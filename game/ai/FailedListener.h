#pragma once
// The defeat line, watched by each enemy unit (the listener sits on the enemy templates' roots). An
// enemy whose local z in its container is below -3 while the level is played adds up the time it
// spends there; once that reaches StayTime the level is lost. The time is not reset when the unit
// steps back in front of the line, only when it is next switched on (a pooled unit starts again
// from 0).

#include "engine/core/Component.h"

class FailedListener : public eng::Component {
public:
    float StayTime = 0.5f;  // seconds beyond the line before the level fails
    float ZPos = 0;         // local z this frame
    float PassedTime = 0;   // seconds beyond the line while playing

    void OnEnable() override;
    void Update() override;

private:
    static constexpr float EndLineZPos() { return -3.0f; }
};
