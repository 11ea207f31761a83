/*
 * Counts heap allocations in one atomic shared by the global operator new and the hooks handed to
 * Bullet, all backed by the C heap.
 */
#include "bench/support/CountedHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

void* CountedAlignedAlloc(size_t size, int alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const size_t a = static_cast<size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at 16 become 35 /
    // 16 * 16 = 32.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
void CountedAlignedFree(void* p) {
    std::free(p);
}
void* CountedAlloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

}  // namespace

namespace dl::bench {

long HeapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

void CountBulletAllocations() {
    // Later frees go through these hooks too, so install them before Bullet allocates.
    btAlignedAllocSetCustomAligned(CountedAlignedAlloc, CountedAlignedFree);
    btAlignedAllocSetCustom(CountedAlloc, std::free);
}

}  // namespace dl::bench

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for exhaustion here.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
