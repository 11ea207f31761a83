#pragma once
// Turns a direction into the engine's Euler angles: the angles, each in [0, 360), that an object
// pointed along the direction (its up as near +y as it can be) reads back. Every heading of the
// units goes through it. The answer is worked out directly (pitch from the height, yaw from the
// ground direction, no roll) rather than by pointing and reading back a scene object, which costs
// a rotation built and taken apart for every unit every physics step; straight up or down, where
// no yaw is defined, it asks the engine. A zero direction gives the angles of the last direction
// converted (the forward axis, (0, 0, 0), before any).
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DirectionAngleHelper : public eng::Component {
public:
    static DirectionAngleHelper* Instance() { return instance_; }

    eng::Vec3 ChangeDirectionToAngle(eng::Vec3 dir);
    // The same conversion without a helper in the scene; a zero direction gives (0, 0, 0).
    static eng::Vec3 Angles(eng::Vec3 dir);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    eng::Vec3 last_{0, 0, 0};
    static DirectionAngleHelper* instance_;
};
