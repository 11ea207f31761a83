#include "app/sim/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include "engine/core/HeapCount.h"
#include "engine/io/SqliteAllocator.h"
#include "engine/physics/BulletAllocator.h"

namespace {

void PrintStack() {
    void* frames[32];
    const int n = backtrace(frames, 32);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    static const char kEnd[] = "--\n";
    [[maybe_unused]] const ssize_t w = write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
}

}  // namespace

void AllocationCounter::Install() {
    eng::CountBulletAllocations();
    eng::CountSqliteAllocations();
}
uint64_t AllocationCounter::Count() {
    return eng::HeapCount::Allocations();
}
void AllocationCounter::SetTracing(bool on) {
    // backtrace allocates on its first call; the count keeps the tracer from running inside itself.
    eng::HeapCount::SetTracer(on ? PrintStack : nullptr);
}
