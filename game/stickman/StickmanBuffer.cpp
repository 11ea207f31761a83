/*
 * Keeps switched-off units in one ring per side and size class and hands them back oldest first.
 * Units are only marked dead, not removed from the middle of a ring: an entry counts while the
 * unit's parked flag is set and its park serial matches, and ReuseStickman drops the others as it
 * meets them. parked_ totals the live entries of all rings, so each path that clears a unit's flag
 * must also lower it once.
 */
#include "game/stickman/StickmanBuffer.h"

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "game/core/GameReset.h"
#include "game/stickman/StickmanInfo.h"

StickmanBuffer* StickmanBuffer::instance_ = nullptr;

void StickmanBuffer::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void StickmanBuffer::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// The serial tells two parks of one unit apart. Parked as serial 1, switched on elsewhere, then
// parked as serial 2, it has two entries; only the second is live, so it is neither counted twice
// nor served from its old place.
bool StickmanBuffer::Live(const Entry& e) {
    return e.info && e.info->parked_ && e.info->parkSerial_ == e.serial;
}

const StickmanBuffer::Queue* StickmanBuffer::Find(::StickmanType type, std::string_view id) const {
    for (const Queue& q : queues_)
        if (q.type == type && q.id == id) return &q;
    return nullptr;
}

// Adding a queue can move the vector's storage, so the returned reference holds only until another
// call adds one. The ring starts non-empty because the index arithmetic divides by its size and
// growth doubles it.
StickmanBuffer::Queue& StickmanBuffer::Get(::StickmanType type, std::string_view id) {
    for (Queue& q : queues_)
        if (q.type == type && q.id == id) return q;
    Queue& q = queues_.emplace_back();
    q.type = type;
    q.id = std::string(id);
    q.ring.resize(16);
    return q;
}

// Oldest first at the start of the grown ring.
void StickmanBuffer::Grow(Queue& q, size_t size) {
    // Unrolls the wrap: with 16 slots, head 14 and 16 entries, slots 14, 15, 0 to 13 land in 0 to
    // 15. The new size must be at least q.count.
    std::vector<Entry> grown(size);
    for (size_t i = 0; i < q.count; ++i) grown[i] = q.ring[(q.head + i) % q.ring.size()];
    q.ring.swap(grown);
    q.head = 0;
}

void StickmanBuffer::Push(Queue& q, Entry e) {
    // Full only when units were parked that were never announced as made (dead entries of units
    // that came back some other way take room too): double it.
    if (q.count == q.ring.size()) Grow(q, q.ring.size() * 2);
    q.ring[(q.head + q.count) % q.ring.size()] = e;
    ++q.count;
}

void StickmanBuffer::Made(const StickmanInfo& sif) {
    Queue& q = Get(sif.StickmanType, sif.StickmanId);
    if (++q.made > q.ring.size()) Grow(q, q.ring.size() * 2);
}

void StickmanBuffer::RecycleStickman(StickmanInfo* sif) {
    if (!sif) return;
    if (sif->parked_) {
        eng::DevLog::Warn("stickman", sif->GetGameObject().Name() + ": parked again while parked; kept once");
        return;
    }
    sif->parked_ = true;
    ++sif->parkSerial_;
    Push(Get(sif->StickmanType, sif->StickmanId), {sif, sif->parkSerial_});
    ++parked_;
}

StickmanInfo* StickmanBuffer::ReuseStickman(::StickmanType stickmanType,
                                            std::string_view stickmanPrefabType) {
    if (parked_ == 0) return nullptr;
    for (Queue& q : queues_) {
        if (q.type != stickmanType || q.id != stickmanPrefabType) continue;
        while (q.count > 0) {
            const Entry e = q.ring[q.head];
            q.head = (q.head + 1) % q.ring.size();
            --q.count;
            if (!Live(e)) continue;  // it came back into play some other way
            // Cleared before the caller switches the unit on; otherwise OnEnable would take it for
            // an outside switch-on and lower the count a second time.
            e.info->parked_ = false;
            --parked_;
            return e.info;
        }
        return nullptr;
    }
    return nullptr;
}

void StickmanBuffer::Unparked(StickmanInfo&) {
    --parked_;
}

void StickmanBuffer::Forget(StickmanInfo& sif) {
    for (Queue& q : queues_) {
        if (q.type != sif.StickmanType || q.id != sif.StickmanId) continue;
        for (size_t i = 0; i < q.count; ++i) {
            Entry& e = q.ring[(q.head + i) % q.ring.size()];
            // Blanked in place so the order of the others holds; Live then rejects the entry
            // without touching the destroyed unit.
            if (e.info == &sif) e.info = nullptr;
        }
    }
    if (sif.parked_) {
        sif.parked_ = false;
        --parked_;
    }
}

int StickmanBuffer::ParkedCount(::StickmanType stickmanType, std::string_view stickmanPrefabType) const {
    const Queue* q = Find(stickmanType, stickmanPrefabType);
    if (!q) return 0;
    int n = 0;
    for (size_t i = 0; i < q->count; ++i)
        if (Live(q->ring[(q->head + i) % q->ring.size()])) ++n;
    return n;
}
