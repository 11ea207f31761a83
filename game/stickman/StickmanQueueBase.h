#pragma once
// The common base of the two registries of units in play (PlayerQueueMgr, EnemyQueueMgr). Every unit
// registers when it is switched on and leaves when it is switched off, which keeps them right.

#include <cstdint>

#include "engine/core/Component.h"

class StickmanQueueBase : public eng::Component {
public:
    // Units registered.
    int32_t ExistCount() const { return existCount_; }
    // Forgets every unit (the derived registries empty their lists too).
    virtual void ResetQueue() { existCount_ = 0; }

    bool WantsFrameCalls() const override { return false; }

protected:
    void ExistCount(int32_t value) { existCount_ = value; }

private:
    int32_t existCount_ = 0;
};
