/*
 * Runs a state machine over tables held by a shared controller. The current state is an index, -1
 * while there is no controller, and values_ holds one byte per parameter in the controller's
 * order. Game code changes those bytes by name through Parameter; LateUpdate then has Advance move
 * time on and test the transitions against them. Rebind must follow a change of controller,
 * because Advance uses the controller's indices without checking them.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

const std::string kNoState;

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    warned_ = false;
    Rebind();
}

void Animator::Rebind() {
    if (!controller_) {
        values_.clear();
        state_ = -1;
        normalizedTime_ = 0;
        return;
    }
    const auto& params = controller_->Parameters();
    values_.resize(params.size());
    // Triggers start clear even when their definition sets defaultValue.
    for (size_t i = 0; i < params.size(); ++i) values_[i] = !params[i].trigger && params[i].defaultValue;
    Enter(0, 0);
}

// Finds the index only if the parameter is also of the kind asked for, so SetBool on a trigger's
// name fails like an unknown name and returns -1.
int Animator::Parameter(std::string_view name, bool trigger) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i >= 0 && controller_->Parameters()[i].trigger == trigger) return i;
    if (!warned_) {
        warned_ = true;
        const std::string& owner = GetGameObject().Name();
        DevLog::Warn(
            "anim",
            owner + ": animator " +
                (controller_ ? "\"" + controller_->Name() + "\"" : std::string("without controller")) +
                " has no " + (trigger ? "trigger" : "bool") + " \"" + std::string(name) + "\"");
    }
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, true); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, true); i >= 0) values_[i] = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    const int i = Parameter(name, true);
    return i >= 0 && values_[i];
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, false); i >= 0) values_[i] = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, false);
    return i >= 0 && values_[i];
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    // An unknown name leaves the current state and its time as they were.
    if (s < 0) {
        DevLog::Warn("anim",
                     GetGameObject().Name() + ": no animator state \"" + std::string(stateName) + "\"");
        return;
    }
    Enter(s, normalizedTime);
}

const std::string& Animator::CurrentStateName() const {
    return state_ >= 0 ? controller_->States()[state_].name : kNoState;
}

float Animator::PoseTime() const {
    if (state_ < 0) return 0;
    // A looping state at 2.25 gives 0.25, the third pass a quarter through.
    if (controller_->States()[state_].loop) return normalizedTime_ - std::floor(normalizedTime_);
    return normalizedTime_ < 1 ? normalizedTime_ : 1.0f;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime < 0 ? 0 : normalizedTime;
}

void Animator::Advance(float dt) {
    if (state_ < 0) return;
    const AnimatorStateDef& s = controller_->States()[state_];
    // With dt 0.1, both speeds 1 and a 0.8 second clip, this adds 0.125.
    normalizedTime_ += dt * speed_ * s.speed / s.length;
    for (const AnimatorController::Transition& t : controller_->Transitions()) {
        // A transition with a source needs that state to be current; an any-state one is skipped
        // if it leads back here.
        if (t.from >= 0 ? t.from != state_ : t.to == state_) continue;
        if (t.trigger >= 0 && !values_[t.trigger]) continue;
        if (t.boolParam >= 0 && static_cast<bool>(values_[t.boolParam]) != t.boolValue) continue;
        if (t.exitTime >= 0 && normalizedTime_ < t.exitTime) continue;
        // Cleared only after every condition has passed, so a trigger still waiting for its bool
        // or exit time stays set.
        if (t.trigger >= 0) values_[t.trigger] = 0;
        Enter(t.to, 0);
        return;
    }
}

void Animator::LateUpdate() {
    Advance(GetScene().GetTime().deltaTime);
}

}  // namespace eng
