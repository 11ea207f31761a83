#pragma once
// Counts the heap allocations of the runner's process over every allocator it has: the sim binary
// replaces the global operator new and delete with counting ones that allocate with malloc, and
// Install() routes Bullet's and SQLite's allocation hooks through counting allocators too, so the
// runner can say how many a frame of steady play makes and how much heap it holds
// (eng::HeapCount).

#include <cstdint>

namespace AllocationCounter {

// Routes Bullet and SQLite through the count; first thing in main, before either allocates.
void Install();
// Allocations since the process started.
uint64_t Count();
// While on, every allocation also writes the call stack that made it to stderr (to find what
// allocates in steady play; names show with -rdynamic builds).
void SetTracing(bool on);

}  // namespace AllocationCounter
