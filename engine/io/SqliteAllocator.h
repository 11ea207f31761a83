#pragma once
// Routes every SQLite allocation through counting allocators (eng::HeapCount), so that a program
// that counts its heap allocations sees SQLite's too. SQLite takes its allocator only before it is
// initialised: call this first thing in main, before any store opens. Returns false (and says so in
// the dev log) when SQLite was already initialised and kept its own allocator.

namespace eng {

bool CountSqliteAllocations();

}  // namespace eng
