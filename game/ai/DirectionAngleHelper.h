#pragma once
// Turns a direction into the engine's Euler angles by pointing its own object along it and reading
// the angles back, each in [0, 360). Every heading of the units goes through it. A zero direction
// leaves the object as it was and gives its angles unchanged.
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DirectionAngleHelper : public eng::Component {
public:
    static DirectionAngleHelper* Instance() { return instance_; }

    eng::Vec3 ChangeDirectionToAngle(eng::Vec3 dir);
    // Through the scene's helper when there is one, else the same conversion done directly.
    static eng::Vec3 Angles(eng::Vec3 dir);

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    static DirectionAngleHelper* instance_;
};
