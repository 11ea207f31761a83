#pragma once
// A scene: the objects of one running game, its clock, its seeded random source, its tweens, step
// routines and engine services. Tick(dt) runs one frame, in this order:
//   0. work other threads posted to its main-thread queue;
//   1. pending Start calls;
//   2. for each whole fixed step of 0.02 s of scaled time (at most 0.333 s worth per frame):
//      FixedUpdate on every live component, then each system's OnFixedStep (simulation, contacts);
//   3. each system's OnInput (pointer events to UI handlers);
//   4. Update;  5. step routines resumed;  6. tweens advanced;  7. LateUpdate;
//   8. deferred destroys (OnDisable if active, then OnDestroy);  9. each system's OnRender.
// Components added during a pass are not called in that pass; a component disabled during a pass
// is not called after that. Nothing here allocates per frame once lists have grown.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace eng {

class Scene {
public:
    explicit Scene(uint32_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Makes an object under `parent` (top level when null). An object made active under an active
    // parent (outside a template build) is live at once; its components' Awake runs as they are added.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Makes a copy of the named template under `parent`. Unknown name: an error in the dev log
    // naming it, and nullptr.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
    // Runs `build` as a template build: Awake/OnEnable of everything it makes run when it returns.
    GameObject& Build(const TemplateFactory& build, GameObject* parent = nullptr);
    Templates& GetTemplates() { return templates_; }

    // Destroyed at the end of this frame (OnDisable if active, then OnDestroy, then freed). Whatever
    // the OnDestroy calls destroy in turn goes in the same pass; what they make under a dying object
    // goes with it. A component whose object is already going goes with its object, or
    // on its own if a move saves the object.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // A frame time or a scaled frame time (time scale included) that is not a finite number, or is
    // negative, counts as 0 for that frame.
    void Tick(float unscaledDt);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    TweenRunner& Tweens() { return tweens_; }
    // Where other threads post work for this scene's next frame; a thread that may outlive the
    // scene keeps MainThreadShared().
    MainThreadQueue& MainThread() { return *mainThread_; }
    std::shared_ptr<MainThreadQueue> MainThreadShared() const { return mainThread_; }

    // The scene's service of type T, made on first use as T(Scene&).
    template <class T> T& System() {
        for (auto& s : systems_)
            if (s.type == SystemKey<T>()) return static_cast<T&>(*s.system);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.push_back({SystemKey<T>(), std::move(owned)});
        return ref;
    }
    template <class T> T* FindSystem() {
        for (auto& s : systems_)
            if (s.type == SystemKey<T>()) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    const std::vector<std::unique_ptr<GameObject>>& Roots() const;
    // Finds an object by a '/'-separated path from the top level ("Canvas/UIStart/Play"), or nullptr.
    GameObject* Find(std::string_view path) const;
    // Number of components that receive frame calls (for tests and benchmarks).
    int LiveComponentCount() const { return liveCount_; }
    // Objects visited so far while bringing subtrees alive (for tests and benchmarks).
    uint64_t ActivationVisits() const { return activationVisits_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // A system's type by the address of a static of its own: found every frame, and comparing
    // type_index compares the types' names.
    template <class T> static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }
    struct SystemSlot {
        const void* type;
        std::unique_ptr<SceneSystem> system;
    };
    struct RoutineEntry {
        Component* owner = nullptr;
        uint32_t id = 0;
        std::vector<Routine::Handle> stack;  // innermost last
        int lastFrame = -1;                   // frame in which it last ran a step
        bool dead = false;
        bool running = false;
    };

    bool Building() const { return buildDepth_ > 0; }
    void Defer(GameObject& object) { deferred_.push_back(&object); }
    uint32_t NextVisitMark() {
        if (++visitMark_ == 0) ++visitMark_;  // 0 is the mark of objects no walk has reached
        return visitMark_;
    }
    // Runs c's Awake, first keeping room for it in the list of live components.
    void Awaken(Component& c);
    void MakeLive(Component& c);
    void MakeUnlive(Component& c);
    void RunFixedSteps();
    void RunStarts();
    void RunPass(void (Component::*hook)());
    void RunRoutines();
    void RunDestroys();
    void CompactLive();
    void DestroyNow(GameObject& object);
    // OnDestroy over `object` and whatever is under it by the time each part's turn comes.
    void TearDown(GameObject& object);
    // Forgets everything about a torn-down subtree that is about to be freed.
    void ForgetSubtree(GameObject& object);
    void ForgetComponent(Component& c);

    // Step routines (Component's StartCoroutine & co. land here).
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(Component& owner);
    // Runs steps of `e` until it waits on something not yet due; false when it has ended.
    bool Drive(RoutineEntry& e);
    bool Due(Routine::promise_type& p) const;
    void Arm(Routine::promise_type& p) const;
    static void DestroyStack(RoutineEntry& e);

    Time time_;
    Random random_;
    TweenRunner tweens_;
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    Templates templates_;
    std::unique_ptr<GameObject> root_;
    std::vector<SystemSlot> systems_;
    std::vector<Component*> live_;           // components receiving frame calls; null = gone
    int liveCount_ = 0;
    size_t frameComponents_ = 0;             // awake components that receive frame calls, on or off
    std::vector<Component*> pendingStarts_;  // null = gone
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<GameObject*> deferred_;
    std::vector<GameObject*> deferredSpare_;  // the list a finished build hands back, kept for its capacity
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint32_t nextRoutineId_ = 1;
    int buildDepth_ = 0;
    uint64_t activationVisits_ = 0;
    uint32_t visitMark_ = 0;
    double fixedAccumulator_ = 0;
    bool tearingDown_ = false;
};

}  // namespace eng
