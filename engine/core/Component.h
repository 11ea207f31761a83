#pragma once
// A piece of behaviour attached to a scene object. The engine calls the hooks below, all on the
// main thread:
//  - Awake once, the first time the object is active in the hierarchy (for every component, enabled
//    or not), then OnEnable if the component is enabled; OnDisable when it stops being both.
//  - Start once, at the beginning of the first frame in which it is active and enabled, before its
//    first Update.
//  - FixedUpdate every fixed physics step, Update and LateUpdate every frame, while active and enabled.
//  - OnDestroy when it is destroyed (after OnDisable), if it was ever awoken.
// Physics and rendering call the contact and particle hooks on every component of the object
// concerned, enabled or not, as long as the object is active.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
struct Collision;
struct ControllerColliderHit;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    // Runs OnEnable or OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Step routines run on this component: the first step runs at once; each co_yield resumes on a
    // later frame after Update; they stop when this component is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnParticleSystemStopped() {}
    // The component has just joined its object, active or not, before any Awake.
    virtual void OnAttached() {}
    // The object, or one above it, was moved under another parent: called after the move on every
    // component of the moved subtree, parents before children.
    virtual void OnTransformParentChanged() {}

    // Which per-frame hooks a component overrides is not knowable in C++; a component that needs
    // none of Update/LateUpdate/FixedUpdate can say so and stay out of the per-frame lists.
    virtual bool WantsFrameCalls() const { return true; }

    // Changes whenever a component anywhere joins its object, is destroyed or is freed: a pointer
    // that a GetComponent lookup gave is good to keep while this stays the same.
    static uint64_t LookupGeneration() { return lookupGeneration_; }

    // The tag of the base kind a per-frame walk looks for (a graphic, a canvas), or null: such walks
    // compare it instead of trying a dynamic_cast on every component.
    const void* KindTag() const { return kindTag_; }

protected:
    explicit Component(const void* kindTag) : kindTag_(kindTag) {}

private:
    friend class GameObject;
    friend class Scene;
    static inline uint64_t lookupGeneration_ = 1;
    const void* kindTag_ = nullptr;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;        // OnEnable has run and OnDisable has not
    bool destroyed_ = false;   // Destroy called; takes effect at the end of the frame
    int liveSlot_ = -1;        // index in the scene's list of live components
    bool roomKept_ = false;    // counted in the room the scene keeps in that list
};

}  // namespace eng
