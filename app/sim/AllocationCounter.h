#pragma once
// Counts heap allocations made through operator new (every form) in the runner's process, so the
// runner can say how many a frame of steady play makes. The sim binary replaces the global
// operator new and delete with counting ones that allocate with malloc; libraries that call malloc
// themselves (Bullet's aligned allocator, SQLite) are not seen.

#include <cstdint>

namespace AllocationCounter {

// Allocations since the process started.
uint64_t Count();
// While on, every allocation also writes the call stack that made it to stderr (to find what
// allocates in steady play; names show with -rdynamic builds).
void SetTracing(bool on);

}  // namespace AllocationCounter
