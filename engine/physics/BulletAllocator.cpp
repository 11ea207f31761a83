#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/HeapCount.h"

namespace {

// Bullet asks for blocks of the same few sizes again and again as bodies, proxies, tree nodes and
// contact manifolds come and go (a die back from its pool re-enters the world). A freed block is
// kept on a list for its size class and handed out again, so steady play reuses what the world
// needed at its peak instead of going back to malloc; only a block of a size class with none
// spare reaches malloc and is counted. Bullet runs on the main thread alone: the lists need no lock.
constexpr size_t kHeader = 16;        // in front of every block: its class and where malloc put it
constexpr size_t kStep = 16;          // classes of 16 bytes up to kSmall...
constexpr size_t kSmall = 4096;
constexpr size_t kLargeClasses = 20;  // ...then powers of two up to 4096 << 20 (4 GiB)
constexpr size_t kClasses = kSmall / kStep + 1 + kLargeClasses;

struct Header {
    void* base;      // what malloc returned
    uint32_t klass;  // size class, kUnpooled for a block wider aligned than the header keeps
};
static_assert(sizeof(Header) <= kHeader);
constexpr uint32_t kUnpooled = UINT32_MAX;

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> spare{};
uint64_t blocksMade = 0;

uint32_t ClassOf(size_t size) {
    if (size <= kStep) return 1;  // a free block needs room for its link
    if (size <= kSmall) return static_cast<uint32_t>((size + kStep - 1) / kStep);
    uint32_t k = 0;
    for (size_t cap = kSmall * 2; cap < size; cap *= 2) ++k;
    return static_cast<uint32_t>(kSmall / kStep) + 1 + k;
}

size_t ClassBytes(uint32_t klass) {
    if (klass <= kSmall / kStep) return klass * kStep;
    return kSmall << (klass - kSmall / kStep);
}

Header& HeaderOf(void* p) {
    return *reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
}

void* AllocateAligned(size_t size, int alignment) {
    if (alignment <= static_cast<int>(kHeader)) {
        const uint32_t klass = ClassOf(size);
        if (klass < kClasses) {
            if (FreeBlock* b = spare[klass]) {
                spare[klass] = b->next;
                return b;
            }
            char* base = static_cast<char*>(std::malloc(kHeader + ClassBytes(klass)));
            if (!base) return nullptr;
            eng::HeapCount::Allocated(base);
            ++blocksMade;
            void* p = base + kHeader;
            HeaderOf(p) = {base, klass};
            return p;
        }
    }
    // Wider alignment (Bullet never asks for it in this game) or a huge block: plain and unpooled.
    const size_t a = static_cast<size_t>(alignment) > kHeader ? static_cast<size_t>(alignment) : kHeader;
    char* base = static_cast<char*>(std::malloc(size + a + kHeader));
    if (!base) return nullptr;
    eng::HeapCount::Allocated(base);
    ++blocksMade;
    const uintptr_t at = (reinterpret_cast<uintptr_t>(base) + kHeader + a - 1) & ~(uintptr_t(a) - 1);
    void* p = reinterpret_cast<void*>(at);
    HeaderOf(p) = {base, kUnpooled};
    return p;
}

void* Allocate(size_t size) {
    return AllocateAligned(size, static_cast<int>(kHeader));
}

void Free(void* p) {
    if (!p) return;
    const Header h = HeaderOf(p);
    if (h.klass == kUnpooled) {
        eng::HeapCount::Freeing(h.base);
        std::free(h.base);
        return;
    }
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = spare[h.klass];
    spare[h.klass] = b;
}

bool installed = false;

}  // namespace

uint64_t eng::BulletBlocksMade() {
    return blocksMade;
}

void eng::CountBulletAllocations() {
    if (installed) return;
    installed = true;
    btAlignedAllocSetCustom(Allocate, Free);
    btAlignedAllocSetCustomAligned(AllocateAligned, Free);
}
