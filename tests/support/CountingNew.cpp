#include "tests/support/CountingNew.h"

#include "engine/core/HeapCount.h"
#include "engine/io/SqliteAllocator.h"
#include "engine/physics/BulletAllocator.h"

namespace {

// Bullet and SQLite allocate through counted hooks from the start, before any test makes a world or
// opens a store.
const bool gLibrariesCounted = [] {
    eng::CountBulletAllocations();
    eng::CountSqliteAllocations();
    return true;
}();

}  // namespace

namespace dl::test {

long HeapAllocations() {
    return static_cast<long>(eng::HeapCount::Allocations());
}

}  // namespace dl::test
