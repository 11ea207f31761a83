/*
 * Keeps process-wide totals of blocks allocated and bytes in use, and calls an optional tracer on
 * allocations. Sizes come from malloc_usable_size on both sides, so a block subtracts what it
 * added even where malloc rounded the request up. The counters are separate relaxed atomics, so
 * reading both gives no common moment.
 */
#include "engine/core/HeapCount.h"

#include <malloc.h>

#include <atomic>

namespace {

std::atomic<uint64_t> allocations{0};
std::atomic<int64_t> liveBytes{0};
std::atomic<eng::HeapCount::Tracer> tracer{nullptr};
thread_local bool inTracer = false;

}  // namespace

void eng::HeapCount::Allocated(void* p) {
    if (!p) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    const Tracer t = tracer.load(std::memory_order_relaxed);
    // An allocation made by the tracer itself is counted but not traced, or it would recurse
    // without end.
    if (!t || inTracer) return;
    inTracer = true;
    t();
    inTracer = false;
}

void eng::HeapCount::Freeing(void* p) {
    if (!p) return;
    liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}

uint64_t eng::HeapCount::Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
int64_t eng::HeapCount::LiveBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}
void eng::HeapCount::SetTracer(Tracer t) {
    tracer.store(t, std::memory_order_relaxed);
}
