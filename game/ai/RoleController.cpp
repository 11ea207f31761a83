/*
 * Queues four delayed animator calls in Start, with this component as their tween target so that
 * OnDestroy can cancel them together.
 */
#include "game/ai/RoleController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

void RoleController::Awake() {
    ani = GetComponent<eng::Animator>();
}

void RoleController::OnDestroy() {
    // The queued calls hold a raw animator pointer, so those still waiting must not outlive the
    // figure.
    GetScene().Tweens().Kill(this);
}

void RoleController::Start() {
    struct Step {
        float at;
        const char* flag;
    };
    static constexpr Step kSteps[] = {{5, "RoleRun"}, {10, "Idle"}, {15, "Walk"}, {20, "Idle"}};
    eng::Animator* animator = ani;
    for (const Step& s : kSteps)
        GetScene()
            .Tweens()
            .DelayedCall(s.at,
                         [animator, flag = s.flag] {
                             if (animator) animator->SetBool(flag, true);
                         })
            .SetRealTime()
            .SetTarget(this);
}
