#pragma once
// An engine service that lives with one scene and takes part in its frame step: physics simulates
// in OnFixedStep, the UI event system delivers pointer input in OnInput, a renderer draws in
// OnRender. Scene::System<T>() makes one of each kind on first use; they are called in the order
// they were made and destroyed after every object of the scene, newest first. A system made while
// the scene walks its systems (on another's first use) is called in that same walk.

namespace eng {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After FixedUpdate on every component, once per fixed step of `dt` scaled seconds.
    virtual void OnFixedStep(float /*dt*/) {}
    // Before Update, once per frame.
    virtual void OnInput() {}
    // After LateUpdate and deferred destroys, once per frame.
    virtual void OnRender() {}
};

}  // namespace eng
