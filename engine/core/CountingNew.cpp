// The global operator new and delete, replaced by ones that allocate with malloc and tell
// eng::HeapCount of each block, so a program that counts its allocations sees its own with those of
// Bullet and SQLite (routed through their hooks). Linked only by programs that count
// (engine_counting_new): it replaces operator new for the whole program.

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/HeapCount.h"

namespace {

// malloc may answer a zero size with null, which would read as failure here, so zero asks for one
// byte. On real failure the installed new-handler runs and the loop tries again, as the handler
// may have released memory. With no handler installed it throws instead.
void* Allocate(std::size_t size) {
    for (;;) {
        if (void* p = std::malloc(size ? size : 1)) {
            eng::HeapCount::Allocated(p);
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    // posix_memalign takes only powers of two that are multiples of the pointer size, so small
    // alignments are raised: with 8-byte pointers, 4 becomes 8 while 64 stays 64.
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    for (;;) {
        void* p = nullptr;
        // Failure comes back as the return value, so p is used only after a zero.
        if (posix_memalign(&p, a, size ? size : 1) == 0) {
            eng::HeapCount::Allocated(p);
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

// The count is told first because HeapCount asks the allocator for the block's size, which needs
// it still allocated. Plain and aligned blocks both end here, since free also takes memory from
// posix_memalign.
void Free(void* p) {
    eng::HeapCount::Freeing(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Allocate reports failure by throwing, and a new-handler may throw too; an exception leaving a
// noexcept function would end the program, so it becomes null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
// The language calls this form when a constructor throws inside a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p);
}
