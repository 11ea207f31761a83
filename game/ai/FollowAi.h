#pragma once
// Steering towards a target unit, and the follow protocol. Each physics step the unit wants the
// heading of its target on the ground (or, without one, what OnWithoutTarget says) and turns
// towards it by at most MinSpaceY degrees along the shorter arc, snapping onto it once within
// MinSpaceY. A target on the unit's own spot gives no direction: the unit keeps its heading. The
// unit turns by its yaw: it keeps the angles it turned to rather than reading them back from its
// rotation every step.
//
// Protocol: SetTarget(card) makes the card's unit the target and keeps its handler; when this unit
// is switched off it drops its pursuit and calls that handler with its own card, so the unit it
// chased learns who left. Switching on starts with no pursuit, so pooled units carry none over.

#include <functional>

#include "engine/core/Math.h"
#include "game/ai/FollowInfo.h"
#include "game/ai/StickmanAi.h"

namespace eng {
class GameObject;
}

class FollowAi : public StickmanAi {
public:
    using Callback = std::function<void(const FollowInfo&)>;

    eng::GameObject* Target = nullptr;
    float TargetAngleY = 0;  // degrees in [0, 360)
    float MinSpaceY = 6;     // largest turn per step, and the snap tolerance

    const FollowInfo& SelfFollowInfo() const { return selfFollowInfo_; }
    bool AiEnable() const { return aiEnable_; }
    const Callback& OnAiDisapper() const { return onAiDisapper_; }
    void OnAiDisapper(Callback callback) { onAiDisapper_ = std::move(callback); }

    void Ai() override;
    void GetTargetDirection();
    void UpdateAiAngle();
    // The ground-plane direction from p1 to p2.
    static eng::Vec3 GetDirectionByPosition(eng::Vec3 p1, eng::Vec3 p2) {
        return {p2.x - p1.x, 0, p2.z - p1.z};
    }
    static float GetAbsoluteAngleY(float angleY) { return angleY < 0 ? angleY + 360.0f : angleY; }
    // The new heading from C towards T, turning at most m degrees along the shorter arc.
    static float TurnTowards(float c, float t, float m);

    // Keeps the current heading.
    virtual void OnWithoutTarget();
    virtual void SetTarget(const FollowInfo& finfo);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The unit's Euler angles: the ones it last turned itself to while its rotation is still the
    // one that turn wrote, read back from the rotation only after something else turned it.
    eng::Vec3 Heading() const;

    FollowInfo selfFollowInfo_;
    bool aiEnable_ = false;
    Callback onAiDisapper_;

private:
    eng::Quat turned_{0, 0, 0, 0};  // the world rotation of its last own turn (none yet)
    eng::Vec3 turnedEuler_{0, 0, 0};
};
