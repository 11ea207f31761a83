/*
 * Gives SQLite a table of malloc-based functions that report blocks to HeapCount as they are
 * obtained and given back.
 */
#include "engine/io/SqliteAllocator.h"

#include <malloc.h>
#include <sqlite3.h>

#include <cstdlib>

#include "engine/core/DevLog.h"
#include "engine/core/HeapCount.h"

namespace {

void* Allocate(int size) {
    // malloc(0) may return null, which SQLite would take for running out of memory, so at least
    // one byte is requested.
    void* p = std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
    eng::HeapCount::Allocated(p);
    return p;
}

void Free(void* p) {
    eng::HeapCount::Freeing(p);
    std::free(p);
}

// A grown block is a new allocation: the old one is given back and counted out.
void* Reallocate(void* old, int size) {
    // Counted out first, while the old block is surely still valid; realloc may release it.
    eng::HeapCount::Freeing(old);
    void* p = std::realloc(old, size > 0 ? static_cast<size_t>(size) : 1);
    if (!p) {
        eng::HeapCount::Allocated(old);  // realloc failed: the old block is still held
        return nullptr;
    }
    eng::HeapCount::Allocated(p);
    return p;
}

int Size(void* p) {
    return static_cast<int>(malloc_usable_size(p));
}
int Roundup(int size) {
    // Rounds up to a multiple of 8: 13 becomes 20, then 16, while 16 stays 16.
    return (size + 7) & ~7;
}
int Init(void*) {
    return SQLITE_OK;
}
void Shutdown(void*) {}

const sqlite3_mem_methods kCounted = {Allocate, Free, Reallocate, Size, Roundup, Init, Shutdown, nullptr};
bool installed = false;

}  // namespace

bool eng::CountSqliteAllocations() {
    // A repeated call must not reach sqlite3_config, which refuses once SQLite is initialised.
    if (installed) return true;
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &kCounted) != SQLITE_OK) {
        DevLog::Error("settings", "SQLite was initialised before its allocator could be counted");
        return false;
    }
    installed = true;
    return true;
}
