#pragma once
// Heap allocations counted over every allocator of the test program: its operator new (link
// dicelane_counting_new, which replaces it for the whole program: only in programs of their own),
// Bullet's and SQLite's.

namespace dl::test {

// Every allocation since the program started.
long HeapAllocations();

}  // namespace dl::test
