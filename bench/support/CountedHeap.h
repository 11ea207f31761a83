#pragma once
// Heap allocations counted for benchmarks that want "no allocation in a warm frame": linking
// bench_counted_heap replaces the global new/delete, and CountBulletAllocations() routes Bullet's
// own allocator hooks through the same count.

namespace dl::bench {

// Every allocation made through operator new (and Bullet, once hooked) since the program began.
long HeapAllocations();
// Sends Bullet's aligned and plain allocations through the counter; call once at the top of main.
void CountBulletAllocations();

}  // namespace dl::bench
