#pragma once
// Routes every Bullet allocation through a counted, pooled allocator (eng::HeapCount), so that a
// program that counts its heap allocations sees Bullet's too. Freed blocks are kept by size and
// handed out again: once the world has been as full as play makes it, Bullet allocates nothing
// more (the blocks stay held for the process's life). Call it first thing in main, before any
// physics world is made: a block Bullet got from its default allocator must not come back to ours.
// Calling it again does nothing.

namespace eng {

void CountBulletAllocations();

}  // namespace eng
