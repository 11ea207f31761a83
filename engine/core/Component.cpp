#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() { ++lookupGeneration_; }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (destroyed_ || !owner_ || !owner_->ActiveInHierarchy()) return;
    Scene& scene = owner_->GetScene();
    if (enabled) {
        if (!awoken_) {
            // Inside a template build the build's end makes it live; otherwise its object is being
            // activated right now (another component's Awake enabled it) and will get to it.
            if (scene.Building()) scene.Defer(*owner_);
            return;
        }
        if (!live_) scene.MakeLive(*this);
    } else if (live_) {
        scene.MakeUnlive(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) { return GetScene().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { GetScene().StopRoutine(handle); }
void Component::StopAllCoroutines() { GetScene().StopRoutines(*this); }

}  // namespace eng
