#pragma once
// Where the thrower reports: the beginning of a valid drag, and each thrown die's face value once it
// has settled (with where it rests, in lane coordinates), before that die is put away. The thrower
// does not know what a face value means; the receiver set in the scene decides. This base does
// nothing with either.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DiceThrowCallback : public eng::Component {
public:
    virtual void OnRollEnded(int /*value*/, eng::Vec3 /*position*/) {}
    virtual void OnBeginDrag() {}

    bool WantsFrameCalls() const override { return false; }
};
