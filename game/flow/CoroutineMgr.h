#pragma once
// Runs timed step routines for objects that are not scene components (the play controller, for
// one). One per scene; it stores itself in Instance when created and clears it when destroyed.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class CoroutineMgr : public eng::Component {
public:
    static CoroutineMgr* Instance() { return instance_; }

    // Calls `corAct` once and runs the routine it returns on this component: the first step at once,
    // in the caller's frame, each yield resumed on a later frame. It stops if this component is
    // disabled or destroyed.
    eng::RoutineHandle PlayCor(const std::function<eng::Routine()>& corAct);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    static CoroutineMgr* instance_;
};
