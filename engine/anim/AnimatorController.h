#pragma once
// The definition of one rig's animation state machine, shared by every animator of that rig.
//
//   auto walker = eng::AnimatorController::Make({
//       .name = "Stickman",
//       .parameters = {{.name = "Walk"}, {.name = "Cheer", .trigger = true}},
//       .states = {{.name = "idle"}, {.name = "walk", .length = 0.8f}, {.name = "cheer", .loop = false}},
//       .transitions = {{.from = "idle", .to = "walk", .boolName = "Walk"},
//                       {.from = "walk", .to = "idle", .boolName = "Walk", .boolValue = false},
//                       {.to = "cheer", .trigger = "Cheer"}}});
//
// States carry a clip length in seconds (at speed 1), whether the clip loops, and their own speed
// factor. The first state is the entry state. A transition goes from a named state, or from any
// state when `from` is empty (never to the state it is already in); it fires when every condition it
// names holds: its trigger is set, its bool has `boolValue`, and the state's normalised time has
// reached `exitTime` (when it is 0 or more). A transition with no condition at all is a definition
// error. Make() checks names once and resolves them to indices; errors go to the dev log tagged
// "anim" with the controller's name, and the faulty transition is dropped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimatorParameterDef {
    std::string name;
    bool trigger = false;       // a trigger is cleared when a transition consumes it; otherwise a bool
    bool defaultValue = false;  // bools only
};

struct AnimatorStateDef {
    std::string name;
    float length = 1.0f;  // seconds of the clip at speed 1
    bool loop = true;
    float speed = 1.0f;
};

struct AnimatorTransitionDef {
    std::string from;  // empty: from any state
    std::string to;
    std::string trigger;   // empty: no trigger needed
    std::string boolName;  // empty: no bool needed
    bool boolValue = true;
    float exitTime = -1.0f;  // normalised time the state must have reached; below 0: none
};

struct AnimatorControllerDef {
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
};

class AnimatorController {
public:
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        int trigger = -1;  // parameter index or -1
        int boolParam = -1;
        bool boolValue = true;
        float exitTime = -1.0f;
    };

    // Checks and resolves a definition. A definition without states yields a controller with one
    // state "idle" (and a dev-log error), so an animator never has no state.
    static std::shared_ptr<const AnimatorController> Make(AnimatorControllerDef def);

    const std::string& Name() const { return def_.name; }
    const std::vector<AnimatorParameterDef>& Parameters() const { return def_.parameters; }
    const std::vector<AnimatorStateDef>& States() const { return def_.states; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    AnimatorControllerDef def_;
    std::vector<Transition> transitions_;
};

}  // namespace eng
