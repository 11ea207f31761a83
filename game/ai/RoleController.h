#pragma once
// A presentation figure's little routine: from its first frame it waits, in real time, and sets the
// animator bools "RoleRun" (after 5 s), "Idle" (10 s), "Walk" (15 s) and "Idle" again (20 s). Nothing
// sets them back. It plays no part in a fight.

#include "engine/core/Component.h"

namespace eng {
class Animator;
}

class RoleController : public eng::Component {
public:
    eng::Animator* ani = nullptr;  // the animator on its own object

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }
};
