#pragma once
// Plays one rig's state machine: named triggers and bools set by game code drive transitions between
// states (idle, walk, run, cheer...), and renderers read the current state and its time to pose the
// rig. The definition is an AnimatorController shared by every animator of the rig.
//
// Timing: the machine advances in LateUpdate by the frame's scaled time × Speed() × the state's own
// speed, so a trigger set in any Update takes effect in the same frame. Then the first transition, in
// definition order, whose conditions hold fires (at most one per frame): a trigger it names is
// consumed, the new state starts at time 0. A trigger no transition uses stays set until
// ResetTrigger. Any-state transitions never re-enter the state the animator is in.
//
// Parameters must be declared by the controller; setting or reading an unknown one is a dev-log
// warning (once per animator) and does nothing. Nothing here allocates after SetController.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    // Puts the machine in the entry state with every parameter at its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // Back to the entry state, time 0, parameters at their defaults (for a pooled unit reused).
    void Rebind();

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Playback speed, a factor on every state's time; 0 freezes the pose. Negative values count as 0.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

    // Jumps straight to a state (no transition); an unknown name is a dev-log warning.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // The state now playing; "" without a controller.
    const std::string& CurrentStateName() const;
    int CurrentState() const { return state_; }
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Time in the current state over its clip length: its whole part counts the loops played.
    float NormalizedTime() const { return normalizedTime_; }
    // Where the pose is within the clip, in [0, 1]: wraps for looping states, holds at 1 otherwise.
    float PoseTime() const;

    // Advances the machine by `dt` seconds (LateUpdate calls this with the frame's scaled time).
    void Advance(float dt);

    void LateUpdate() override;

private:
    int Parameter(std::string_view name, bool trigger) const;
    void Enter(int state, float normalizedTime);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<uint8_t> values_;  // one per parameter
    int state_ = -1;
    float normalizedTime_ = 0;
    float speed_ = 1;
    mutable bool warned_ = false;
};

}  // namespace eng
