#include "game/scene/CloudEffectMgr.h"

#include <algorithm>
#include <functional>

#include "game/core/GameReset.h"

CloudEffectMgr* CloudEffectMgr::instance_ = nullptr;

void CloudEffectMgr::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void CloudEffectMgr::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    for (auto& e : Effects) e->pool_ = nullptr;
}

CloudEffectMgr::FreeList& CloudEffectMgr::Free(std::string_view color) {
    for (FreeList& f : free_)
        if (f.color == color) return f;
    FreeList& f = free_.emplace_back();
    f.color = std::string(color);
    return f;
}

CloudEffect* CloudEffectMgr::GetEffect(std::string_view color) {
    for (FreeList& f : free_) {
        if (f.color != color) continue;
        while (!f.heap.empty()) {
            CloudEffect& e = *Effects[static_cast<size_t>(f.heap.front())];
            if (!e.isUsing_) return &e;
            // Played since it was listed: it comes back when it stops.
            std::pop_heap(f.heap.begin(), f.heap.end(), std::greater<>());
            f.heap.pop_back();
            e.queued_ = false;
        }
        break;
    }
    // None free: one more from the first template of the colour.
    for (const CloudEffect& t : EffectPrefab)
        if (t.ColorId == color) return Make(t);
    return nullptr;
}

CloudEffect* CloudEffectMgr::Make(const CloudEffect& t) {
    std::unique_ptr<CloudEffect> made = t.Clone(&GetGameObject());
    if (!made) return nullptr;
    made->pool_ = this;
    made->index_ = static_cast<int>(Effects.size());
    CloudEffect* e = made.get();
    Effects.push_back(std::move(made));
    // Every puff of the colour may end in the same frame and be listed free at once: the list has
    // room for all of them from when each is made, not from when they first all end together.
    FreeList& f = Free(e->ColorId);
    if (f.heap.capacity() < ++f.made) f.heap.reserve(2 * f.made);
    Freed(*e);
    return e;
}

void CloudEffectMgr::Warm(int perColour) {
    Effects.reserve(Effects.size() + EffectPrefab.size() * static_cast<size_t>(std::max(perColour, 0)));
    for (const CloudEffect& t : EffectPrefab) {
        FreeList& f = Free(t.ColorId);
        f.heap.reserve(static_cast<size_t>(std::max(perColour, 0)) * 2);
        int have = static_cast<int>(std::count_if(Effects.begin(), Effects.end(),
                                                  [&](const auto& e) { return e->ColorId == t.ColorId; }));
        for (; have < perColour; ++have)
            if (!Make(t)) break;
    }
}

void CloudEffectMgr::Freed(CloudEffect& effect) {
    if (effect.queued_ || effect.index_ < 0) return;
    FreeList& f = Free(effect.ColorId);
    f.heap.push_back(effect.index_);
    std::push_heap(f.heap.begin(), f.heap.end(), std::greater<>());
    effect.queued_ = true;
}
