#pragma once
// Routes every Bullet allocation through a counted, pooled allocator (eng::HeapCount), so that a
// program that counts its heap allocations sees Bullet's too. Freed blocks are kept by size and
// handed out again: once the world has been as full as play makes it, Bullet allocates nothing
// more (the blocks stay held for the process's life). Call it first thing in main, before any
// physics world is made: a block Bullet got from its default allocator must not come back to ours.
// Calling it again does nothing.

#include <cstdint>

namespace eng {

void CountBulletAllocations();
// Blocks Bullet's pool has taken from malloc so far: it grows only when the world is fuller than it
// has ever been (more bodies, contacts or pairs at once), like the game's own pools.
uint64_t BulletBlocksMade();

}  // namespace eng
