/*
 * Turns a definition written with names into one Animator can run on indices alone. Make repairs
 * the states first, then resolves each transition through FindState and FindParameter, logging and
 * dropping those that fail. The transitions kept stay in definition order, which decides which one
 * fires when several could.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/DevLog.h"

namespace eng {
namespace {

void Fault(const AnimatorControllerDef& def, size_t index, const std::string& problem) {
    DevLog::Error("anim",
                  "controller \"" + def.name + "\": transitions[" + std::to_string(index) + "] " + problem);
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
    // With duplicate names the first one wins.
    for (size_t i = 0; i < def_.parameters.size(); ++i)
        if (def_.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < def_.states.size(); ++i)
        if (def_.states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Make(AnimatorControllerDef def) {
    auto made = std::make_shared<AnimatorController>();
    if (def.states.empty()) {
        DevLog::Error("anim", "controller \"" + def.name + "\": no states; using a single \"idle\" state");
        def.states.push_back({.name = "idle"});
    }
    // Written as a negated test so that NaN is caught too; Animator::Advance divides by this
    // length.
    for (auto& s : def.states)
        if (!(s.length > 0)) {
            DevLog::Error("anim", "controller \"" + def.name + "\": state \"" + s.name +
                                      "\" has length <= 0; using 1 second");
            s.length = 1.0f;
        }
    // Moved in before the loop because the Find methods search def_; from here on def is spent and
    // d is used instead.
    made->def_ = std::move(def);
    const AnimatorControllerDef& d = made->def_;
    for (size_t i = 0; i < d.transitions.size(); ++i) {
        const AnimatorTransitionDef& t = d.transitions[i];
        Transition r;
        r.from = t.from.empty() ? -1 : made->FindState(t.from);
        r.to = made->FindState(t.to);
        r.boolValue = t.boolValue;
        r.exitTime = t.exitTime;
        // An unknown source also resolves to -1, which would otherwise pass for "any state" and
        // let the transition fire from everywhere.
        if (!t.from.empty() && r.from < 0) {
            Fault(d, i, "comes from unknown state \"" + t.from + "\"");
            continue;
        }
        if (r.to < 0) {
            Fault(d, i, "goes to unknown state \"" + t.to + "\"");
            continue;
        }
        if (!t.trigger.empty()) {
            r.trigger = made->FindParameter(t.trigger);
            // The kind is checked as well as the name: a bool named here would be cleared by
            // Advance as if it were a trigger.
            if (r.trigger < 0 || !d.parameters[r.trigger].trigger) {
                Fault(d, i, "names \"" + t.trigger + "\", which is not a trigger parameter");
                continue;
            }
        }
        if (!t.boolName.empty()) {
            r.boolParam = made->FindParameter(t.boolName);
            if (r.boolParam < 0 || d.parameters[r.boolParam].trigger) {
                Fault(d, i, "names \"" + t.boolName + "\", which is not a bool parameter");
                continue;
            }
        }
        // Without this, Advance would take the transition on the first frame it was reached.
        if (r.trigger < 0 && r.boolParam < 0 && r.exitTime < 0) {
            Fault(d, i, "has no condition");
            continue;
        }
        made->transitions_.push_back(r);
    }
    return made;
}

}  // namespace eng
