#pragma once
// The walking base of every stickman: each physics step it lets the behaviour pick and turn to a
// heading (Ai), then walks forward through its character controller at MoveSpeed x MoveRate units
// per second, times the lane-wide StopRate switch (1 walking, 0 halted: units still turn). Contacts
// its controller reports while moving go to OnColliderHit. The animator is the one on the unit's
// first child; it starts from its entry state each time the unit is switched on, so a pooled unit
// does not come back cheering. A move that took the unit off the lane (under the ground, past a wall)
// is undone by the lane's safety net (LaneKeeper).

#include <cstdint>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class CharacterController;
struct ControllerColliderHit;
}  // namespace eng
class EnemyAi;
class PlayerAi;

class StickmanAi : public eng::Component {
public:
    StickmanAi() : eng::Component(Kind()) {}
    // The kind tag of every fighter: a contact finds the unit it touched by it, without a cast.
    static const void* Kind() {
        static const char tag = 0;
        return &tag;
    }

    eng::CharacterController* CController = nullptr;  // template setting; its own object's otherwise
    float MoveSpeed = 1;                              // 0 to 10
    float MoveRate = 1;                               // 0 to 1
    eng::Animator* AiAnimator = nullptr;

    static int32_t StopRate;

    // Every unit walks again / stops at once.
    static void Play();
    static void Stop();

    void Idle();
    void GoHead();
    void CheerUp();
    // One physics step: steer, then walk.
    void Move();
    virtual void Ai() {}
    virtual void OnColliderHit(const eng::ControllerColliderHit& hit) { (void)hit; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override { Move(); }
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override { OnColliderHit(hit); }

    virtual EnemyAi* AsEnemy() { return nullptr; }
    virtual PlayerAi* AsPlayer() { return nullptr; }

protected:
    // Whether what the controller touched is another unit (every fighter walks on a controller).
    static bool IsUnit(const eng::ControllerColliderHit& hit);
    // The fighter of the unit the controller touched, or null when it touched no unit.
    static StickmanAi* FighterOf(const eng::ControllerColliderHit& hit);

private:
    void Trigger(const char* name);
};
