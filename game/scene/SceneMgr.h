#pragma once
// Marks the lane's origin. At creation it publishes where the lane starts and which way it runs as
// static values the whole game reads (dice compare their height with ScenePosition.y, stickmen face
// SceneForward). The values are captured once and not refreshed when the object moves later; until a
// SceneMgr is made (and after a process reset) they are the world origin and axes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SceneMgr : public eng::Component {
public:
    static SceneMgr* Instance;

    static eng::Vec3 ScenePosition() { return scenePosition_; }
    static eng::Vec3 SceneRight() { return sceneRight_; }
    static eng::Vec3 SceneForward() { return sceneForward_; }

    // `position` relative to this object's current world position, on the ground: (dx, 0, dz). The
    // difference is not turned into the lane's axes.
    eng::Vec3 WorldPosition2ScenePosition(eng::Vec3 position) const;
    static eng::Vec3 GetPositionOnGround(eng::Vec3 position) { return {position.x, 0, position.z}; }

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    static eng::Vec3 scenePosition_;
    static eng::Vec3 sceneRight_;
    static eng::Vec3 sceneForward_;
};
