#pragma once
// The pool of parked units. A request names a side and a size class and gets the unit of that side
// and class that was parked first (colour plays no part: a parked red unit serves a yellow request).
// Each (side, class) pair has its own first-in-first-out queue, so a request never looks at units of
// other kinds; queues are rings that only grow, so parking and reusing allocate nothing once warm.
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/stickman/StickmanType.h"

class StickmanInfo;

class StickmanBuffer : public eng::Component {
public:
    static StickmanBuffer* Instance() { return instance_; }

    // Parks `sif` behind the units of its side and class. A unit already parked stays where it is
    // (a dev-log warning): it is never handed out twice.
    void RecycleStickman(StickmanInfo* sif);
    // The first parked unit of this side and class (exact text), taken out of the pool; nullptr when
    // there is none.
    StickmanInfo* ReuseStickman(::StickmanType stickmanType, std::string_view stickmanPrefabType);
    // A unit new to the pool (just made): its queue is made, with room for every unit of its side
    // and class, now while the pool grows, so that parking it later allocates nothing.
    void Made(const StickmanInfo& sif);
    // A parked unit was switched on by something other than the pool: it no longer counts.
    void Unparked(StickmanInfo& sif);
    // A unit that is being destroyed: every entry of it leaves its queue (the live one and any dead
    // one from an earlier park), so it is never handed out or looked at again.
    void Forget(StickmanInfo& sif);

    // Units waiting, in all queues or in one.
    int ParkedCount() const { return parked_; }
    int ParkedCount(::StickmanType stickmanType, std::string_view stickmanPrefabType) const;

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    struct Entry {
        StickmanInfo* info = nullptr;
        uint32_t serial = 0;  // the unit's park serial when it was queued
    };
    struct Queue {
        ::StickmanType type = ::StickmanType::Enemy;
        std::string id;
        std::vector<Entry> ring;
        size_t head = 0;
        size_t count = 0;
        size_t made = 0;  // units of this side and class ever made: the most it can hold
    };
    static bool Live(const Entry& e);
    const Queue* Find(::StickmanType type, std::string_view id) const;
    Queue& Get(::StickmanType type, std::string_view id);
    static void Push(Queue& q, Entry e);
    static void Grow(Queue& q, size_t size);

    std::vector<Queue> queues_;
    int parked_ = 0;
    static StickmanBuffer* instance_;
};
