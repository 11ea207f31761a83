#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

namespace {

// Lists keep each member's index in the member, so leaving is a swap with the last: O(1) and no
// allocation once the list has grown.
template <class T> void AddTo(std::vector<T*>& list, T& item) {
    if (item.registryIndex >= 0) return;
    item.registryIndex = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T> void RemoveFrom(std::vector<T*>& list, T& item) {
    const int i = item.registryIndex;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != &item) return;
    T* last = list.back();
    list[static_cast<size_t>(i)] = last;
    last->registryIndex = i;
    list.pop_back();
    item.registryIndex = -1;
}

// Keeps room in `list` for `room` members, grown by doubling so that making many one by one does
// not move the list each time.
template <class T> void Reserve(std::vector<T*>& list, size_t room) {
    if (list.capacity() < room) list.reserve(std::max(room, 2 * list.capacity()));
}

// Adds `change` (+1 or -1) to a count of renderers that exist, never below 0.
void Count(size_t& room, int change) {
    if (change > 0)
        room += static_cast<size_t>(change);
    else
        room -= std::min(room, static_cast<size_t>(-change));
}

}  // namespace

RenderWorld::RenderWorld(Scene& scene) : scene_(scene), backend_(MakeNullRenderBackend()) { stopped_.reserve(64); }

RenderWorld::~RenderWorld() {
    // Components still registered outlive nothing of ours; make them forget their slots.
    for (auto* c : cameras_) c->registryIndex = -1;
    for (auto* r : meshes_) r->registryIndex = -1;
    for (auto* r : skinned_) r->registryIndex = -1;
    for (auto* r : lines_) r->registryIndex = -1;
    for (auto* p : particles_) p->registryIndex = -1;
}

void RenderWorld::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : MakeNullRenderBackend();
}

Camera* RenderWorld::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (c->GetGameObject().Tag() == "MainCamera") return c;
        if (!best || c->Depth() < best->Depth()) best = c;
    }
    return best;
}

void RenderWorld::AddOverlay(OverlaySource* source) {
    if (!source || std::find(overlays_.begin(), overlays_.end(), source) != overlays_.end()) return;
    overlays_.push_back(source);
    // Sorted here, not per frame: a source's order is fixed once it is added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const OverlaySource* a, const OverlaySource* b) { return a->OverlayOrder() < b->OverlayOrder(); });
}

void RenderWorld::RemoveOverlay(OverlaySource* source) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), source), overlays_.end());
}

void RenderWorld::StepParticles(float dt) {
    stopped_.clear();
    for (ParticleSystem* p : particles_)
        if (p->Simulate(dt)) stopped_.push_back(p);
    // Notified after the whole step, so a handler that plays, stops or switches off systems does not
    // disturb the walk over the list. Destroys are deferred to a later frame's end, so the pointers
    // stay good for this loop.
    for (ParticleSystem* p : stopped_) {
        GameObject& object = p->GetGameObject();
        if (!object.ActiveInHierarchy()) continue;
        const auto& components = object.Components();
        for (size_t i = 0; i < components.size(); ++i) components[i]->OnParticleSystemStopped();
    }
}

void RenderWorld::OnRender() {
    const float dt = scene_.GetTime().deltaTime;
    StepParticles(dt);
    if (!backend_->Draws()) return;
    for (SkinnedMeshRenderer* r : skinned_) r->UpdatePose(dt);
    overlay_.Clear();
    for (OverlaySource* s : overlays_) s->PaintOverlay(overlay_, screenSize_);
    backend_->Render(*this);
}

void RenderWorld::Add(Camera& c) { AddTo(cameras_, c); }
void RenderWorld::Remove(Camera& c) { RemoveFrom(cameras_, c); }
void RenderWorld::KeepRoom(const MeshRenderer&, int change) {
    Count(meshRoom_, change);
    Reserve(meshes_, meshRoom_);
}
void RenderWorld::KeepRoom(const SkinnedMeshRenderer&, int change) {
    Count(skinnedRoom_, change);
    Reserve(skinned_, skinnedRoom_);
}
void RenderWorld::KeepRoom(const ParticleSystem&, int change) {
    Count(particleRoom_, change);
    Reserve(particles_, particleRoom_);
    Reserve(stopped_, particleRoom_);  // every one may stop in the same step
}

void RenderWorld::Add(MeshRenderer& r) { AddTo(meshes_, r); }
void RenderWorld::Remove(MeshRenderer& r) { RemoveFrom(meshes_, r); }
void RenderWorld::Add(SkinnedMeshRenderer& r) { AddTo(skinned_, r); }
void RenderWorld::Remove(SkinnedMeshRenderer& r) { RemoveFrom(skinned_, r); }
void RenderWorld::Add(LineRenderer& r) { AddTo(lines_, r); }
void RenderWorld::Remove(LineRenderer& r) { RemoveFrom(lines_, r); }
void RenderWorld::Add(ParticleSystem& p) { AddTo(particles_, p); }
void RenderWorld::Remove(ParticleSystem& p) { RemoveFrom(particles_, p); }

}  // namespace eng
