#pragma once
// Heap allocations counted by the test program's own operator new (link dicelane_counting_new,
// which replaces it for the whole program: only in programs of their own).

namespace dl::test {

// Every operator new and new[] since the program started.
long HeapAllocations();

}  // namespace dl::test
