#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/DevLog.h"

namespace eng {
namespace {

constexpr double kMaxFrameSeconds = 0.333;

}  // namespace

Scene::Scene(uint32_t seed) : random_(seed), root_(std::make_unique<GameObject>(*this, "<scene>")) {}

Scene::~Scene() {
    tearingDown_ = true;
    tweens_.KillAll();
    auto& roots = root_->children_;
    while (!roots.empty()) DestroyNow(*roots.back());
    for (auto& e : routines_) DestroyStack(*e);
    routines_.clear();
    // Newest first, each out of the list before it goes, so a system may still look up the ones it
    // was made after while it shuts down.
    while (!systems_.empty()) {
        std::unique_ptr<SceneSystem> last = std::move(systems_.back().system);
        systems_.pop_back();
        last.reset();
    }
}

const std::vector<std::unique_ptr<GameObject>>& Scene::Roots() const { return root_->children_; }

GameObject* Scene::Find(std::string_view path) const { return root_->FindChild(path); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject* p = parent ? parent : root_.get();
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    ref.parent_ = p;
    ref.activeInHierarchy_ = p->activeInHierarchy_;
    ref.destroyed_ = p->destroyed_;  // made under something about to go, it goes with it
    p->children_.push_back(std::move(owned));
    ++p->childrenChanges_;
    return ref;
}

GameObject* Scene::Instantiate(std::string_view templateName, GameObject* parent) {
    const TemplateFactory* factory = templates_.Find(templateName);
    if (!factory) {
        DevLog::Error("templates", "no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return &Build(*factory, parent);
}

GameObject& Scene::Build(const TemplateFactory& build, GameObject* parent) {
    ++buildDepth_;
    GameObject* made = nullptr;
    try {
        made = &build(*this, parent);
    } catch (...) {
        if (--buildDepth_ == 0) deferred_.clear();
        throw;
    }
    if (--buildDepth_ == 0) {
        // Everything the build touched comes alive now, in the order it was touched; one walk marks
        // what it reached, so each object is visited once however often the build touched it. A
        // build started from one of these callbacks gets a list of its own and wakes only its objects.
        std::vector<GameObject*> batch = std::move(deferred_);
        deferred_ = std::move(deferredSpare_);
        deferred_.clear();
        const uint32_t mark = NextVisitMark();
        for (GameObject* o : batch)
            if (o->visitMark_ != mark) o->ActivateWalk(mark);
        batch.clear();
        deferredSpare_ = std::move(batch);
    }
    return *made;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyAsked_ || object.tornDown_ || tearingDown_ || &object == root_.get()) return;
    object.destroyAsked_ = true;
    object.MarkDestroyed();
    // Listed even when an ancestor is already going: if it is moved out of there it still goes. Freed
    // with an ancestor first, its entry is cleared.
    object.destroySlot_ = static_cast<int>(pendingDestroyObjects_.size());
    pendingDestroyObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    // Queued even when its object is already going: if a move saves the object, this still goes.
    if (component.destroyed_ || tearingDown_) return;
    component.destroyed_ = true;
    ++Component::lookupGeneration_;
    pendingDestroyComponents_.push_back(&component);
}

void Scene::Awaken(Component& c) {
    c.awoken_ = true;
    if (c.WantsFrameCalls() && !c.roomKept_) {
        // Room in live_ is kept from when a component wakes, not from when it is first switched on,
        // so that pooled objects coming back on together never grow it in play. live_ keeps the
        // holes of those switched off until it is compacted at a frame's end, which leaves it at
        // most a third (or 63) over the components; each one switched on within a frame adds one.
        c.roomKept_ = true;
        const size_t n = ++frameComponents_;
        const size_t room = n + n / 3 + 64 + n;
        if (live_.capacity() < room) live_.reserve(std::max(room, 2 * live_.capacity()));
    }
    c.Awake();
}

void Scene::MakeLive(Component& c) {
    c.live_ = true;
    if (c.WantsFrameCalls()) {
        c.liveSlot_ = static_cast<int>(live_.size());
        live_.push_back(&c);
        ++liveCount_;
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
    c.OnEnable();
}

void Scene::MakeUnlive(Component& c) {
    c.live_ = false;
    if (c.liveSlot_ >= 0) {
        live_[c.liveSlot_] = nullptr;
        c.liveSlot_ = -1;
        --liveCount_;
    }
    StopRoutines(c);
    c.OnDisable();
}

void Scene::Tick(float unscaledDt) {
    // A frame time or time scale that is not a number, infinite or negative counts as a still frame:
    // one bad value must not poison the clocks and the fixed-step accumulator for good.
    const float dt = std::isfinite(unscaledDt) ? std::max(0.0f, unscaledDt) : 0.0f;
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    // A long frame (a hitch, a debugger stop) is simulated as at most a third of a second of game time.
    const double wanted = static_cast<double>(dt) * time_.timeScale;
    const float scaled = std::isfinite(wanted) ? static_cast<float>(std::clamp(wanted, 0.0, kMaxFrameSeconds)) : 0.0f;
    time_.deltaTime = scaled;
    time_.time += scaled;

    mainThread_->RunPending();
    RunStarts();
    fixedAccumulator_ += scaled;
    RunFixedSteps();
    time_.deltaTime = scaled;
    // Indexes, not iterators: a system may make another on first use, and that one joins the walk.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnInput();
    RunPass(&Component::Update);
    RunRoutines();
    tweens_.Advance(scaled, dt);
    RunPass(&Component::LateUpdate);
    RunDestroys();
    CompactLive();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnRender();
}

void Scene::RunStarts() {
    const size_t n = pendingStarts_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        c->startQueued_ = false;
        pendingStarts_[i] = nullptr;
        // One that was switched off again waits for its next OnEnable.
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    time_.inFixedStep = true;
    while (fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        time_.deltaTime = step;
        RunPass(&Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnFixedStep(step);
        time_.fixedTime += step;
    }
    time_.inFixedStep = false;
}

void Scene::RunPass(void (Component::*hook)()) {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) (c->*hook)();
    }
}

void Scene::CompactLive() {
    const size_t holes = live_.size() - static_cast<size_t>(liveCount_);
    if (holes < 64 || holes * 4 < live_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->liveSlot_ = static_cast<int>(w);
        ++w;
    }
    live_.resize(w);
}

void Scene::ForgetComponent(Component& c) {
    if (c.live_) MakeUnlive(c);
    if (c.roomKept_) {
        c.roomKept_ = false;
        --frameComponents_;
    }
    StopRoutines(c);
    if (c.startQueued_)
        for (Component*& p : pendingStarts_)
            if (p == &c) p = nullptr;
}

void Scene::RunDestroys() {
    // OnDisable and OnDestroy may destroy more; each round takes what the one before queued.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        // Those whose object is going wait for the object pass: freed with their object, their
        // entry is cleared; saved by a move out from under a dying parent, they go next round.
        size_t waiting = 0;
        for (size_t i = 0; i < pendingDestroyComponents_.size(); ++i) {
            Component* c = pendingDestroyComponents_[i];
            if (!c) continue;  // freed with its object meanwhile
            GameObject& owner = *c->owner_;
            if (owner.destroyed_) {
                pendingDestroyComponents_[waiting++] = c;
                continue;
            }
            if (c->live_) MakeUnlive(*c);
            if (c->awoken_) c->OnDestroy();
            ForgetComponent(*c);
            pendingDestroyComponents_[i] = nullptr;
            auto& list = owner.components_;
            list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }));
        }
        // Nothing left to free them with their objects: drop them rather than wait for ever.
        pendingDestroyComponents_.resize(pendingDestroyObjects_.empty() ? 0 : waiting);
        for (size_t i = 0; i < pendingDestroyObjects_.size(); ++i)
            if (GameObject* o = pendingDestroyObjects_[i]) DestroyNow(*o);
        pendingDestroyObjects_.clear();
    }
}

void Scene::DestroyNow(GameObject& object) {
    object.MarkDestroyed();
    if (object.ActiveInHierarchy()) object.Deactivate(true);
    TearDown(object);
    // A part made or moved in under one whose turn had passed goes the same way.
    struct Untorn {
        static GameObject* Find(GameObject& o) {
            if (!o.tornDown_) return &o;
            for (auto& c : o.children_)
                if (GameObject* u = Find(*c)) return u;
            return nullptr;
        }
    };
    while (GameObject* u = Untorn::Find(object)) TearDown(*u);
    ForgetSubtree(object);
    GameObject& parent = *object.parent_;
    auto& siblings = parent.children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
    ++parent.childrenChanges_;
    doomed.reset();  // frees the subtree
}

void Scene::TearDown(GameObject& o) {
    o.destroyed_ = true;
    o.tornDown_ = true;
    // Indexes, not iterators: OnDestroy may add components and children, or move children out.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) MakeUnlive(c);  // moved in alive after its new parent was switched off
        if (c.awoken_) {
            c.awoken_ = false;
            c.OnDestroy();
        }
        ForgetComponent(c);
    }
    uint32_t changes = o.childrenChanges_;
    for (size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& child = *o.children_[i];
        if (child.tornDown_) continue;
        TearDown(child);
        if (o.childrenChanges_ != changes) {
            changes = o.childrenChanges_;
            i = static_cast<size_t>(-1);  // look again from the start, passing by those done
        }
    }
}

void Scene::ForgetSubtree(GameObject& o) {
    tweens_.Kill(o.transform_);
    if (o.destroySlot_ >= 0) {
        pendingDestroyObjects_[static_cast<size_t>(o.destroySlot_)] = nullptr;
        o.destroySlot_ = -1;
    }
    for (auto& c : o.components_)
        if (c->destroyed_) std::replace(pendingDestroyComponents_.begin(), pendingDestroyComponents_.end(), c.get(),
                                        static_cast<Component*>(nullptr));
    for (auto& child : o.children_) ForgetSubtree(*child);
}

// ---- step routines ----

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.live_) {
        DevLog::Error("routines", "a step routine cannot start on \"" + owner.GetGameObject().Name() +
                                      "\": its component is not active and enabled");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->id = nextRoutineId_++;
    entry->stack.push_back(routine.Release());
    entry->lastFrame = time_.frameCount;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    const RoutineHandle handle{e.id};
    Drive(e);
    return handle;
}

void Scene::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : routines_)
        if (e->id == handle.id && !e->dead) {
            e->dead = true;
            if (!e->running) DestroyStack(*e);
        }
}

void Scene::StopRoutines(Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner && !e->dead) {
            e->dead = true;
            if (!e->running) DestroyStack(*e);
        }
}

void Scene::DestroyStack(RoutineEntry& e) {
    while (!e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        e.stack.pop_back();
        if (h.promise().nested) h.promise().nested.destroy();
        h.destroy();
    }
}

bool Scene::Due(Routine::promise_type& p) const {
    switch (p.kind) {
        case Routine::WaitKind::NextFrame: return true;
        case Routine::WaitKind::Seconds: return time_.time >= p.deadline;
        case Routine::WaitKind::Realtime: return time_.realtimeSinceStartup >= p.deadline;
        case Routine::WaitKind::Until: return !p.condition || p.condition();
        case Routine::WaitKind::Nested: return true;
    }
    return true;
}

void Scene::Arm(Routine::promise_type& p) const {
    if (p.kind == Routine::WaitKind::Seconds) p.deadline = time_.time + p.amount;
    if (p.kind == Routine::WaitKind::Realtime) p.deadline = time_.realtimeSinceStartup + p.amount;
    p.deadlineSet = true;
}

bool Scene::Drive(RoutineEntry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.dead) {
        Routine::Handle h = e.stack.back();
        h.resume();
        if (e.dead) break;
        Routine::promise_type& p = h.promise();
        if (p.error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            DevLog::Error("routines", "a step routine on \"" + e.owner->GetGameObject().Name() + "\" failed: " + what);
            e.dead = true;
            break;
        }
        if (h.done()) {
            // An inner routine ended: its caller goes on at once.
            h.destroy();
            e.stack.pop_back();
            continue;
        }
        if (p.kind == Routine::WaitKind::Nested) {
            e.stack.push_back(std::exchange(p.nested, {}));
            continue;  // the inner routine's first step runs now
        }
        Arm(p);
        break;
    }
    e.running = false;
    if (e.dead || e.stack.empty()) {
        e.dead = true;
        DestroyStack(e);
        return false;
    }
    return true;
}

void Scene::RunRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead || e->lastFrame == time_.frameCount) continue;
        if (!e->owner->live_) {
            e->dead = true;
            DestroyStack(*e);
            continue;
        }
        // The routine counts as running while its wait is asked: a predicate may stop it (switch its
        // component off, say), and its frame, predicate included, must outlive that call.
        e->running = true;
        const bool due = Due(e->stack.back().promise());
        e->running = false;
        if (e->dead) {
            DestroyStack(*e);
            continue;
        }
        if (!due) continue;
        e->lastFrame = time_.frameCount;
        Drive(*e);
    }
    std::erase_if(routines_, [](const auto& e) { return e->dead && !e->running; });
}

}  // namespace eng
