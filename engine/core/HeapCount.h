#pragma once
// One count of the heap allocations the process makes through every allocator it routes here: the
// programs' own operator new (where a program replaces it), Bullet's and SQLite's allocation hooks
// (engine/physics/BulletAllocator.h, engine/io/SqliteAllocator.h). A program that counts installs
// those hooks first thing in main, before either library allocates. Bytes are what malloc gave out
// (malloc_usable_size), so the live figure is the heap these allocators hold right now.
//
// Safe from any thread (relaxed atomics); nothing here allocates.

#include <cstddef>
#include <cstdint>

namespace eng::HeapCount {

// Called by a counting allocator after it got `p` from malloc (or posix_memalign, realloc).
void Allocated(void* p);
// Called by a counting allocator just before it frees `p` (null does nothing).
void Freeing(void* p);

// Allocations since the process started.
uint64_t Allocations();
// Bytes held now by counted allocations.
int64_t LiveBytes();

// While set, called after each counted allocation (the sim prints its call stack). The tracer may
// allocate: it is not called again from inside itself.
using Tracer = void (*)();
void SetTracer(Tracer tracer);

}  // namespace eng::HeapCount
