/*
 * Hands Bullet a malloc-based aligned allocator that leaves new blocks uncleared. The two
 * functions are installed as a pair, once per process, because freeing reads the pointer that
 * allocating stored.
 */
#include "platform/physics/bullet/BulletAllocation.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace pm::platform::bullet {

namespace {

// As Bullet's: the block the system gave sits just before the aligned address.
void* alignedAlloc(size_t size, int alignment) {
    const auto align = static_cast<std::uintptr_t>(alignment);
    if (size > SIZE_MAX - sizeof(void*) - align) return nullptr;
    char* real = static_cast<char*>(std::malloc(size + sizeof(void*) + align - 1));
    if (real == nullptr) return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(real + sizeof(void*));
    // Rounds up by mask, so the alignment must be a power of two: with 16, 0x1008 becomes 0x1010.
    void** aligned = reinterpret_cast<void**>((first + align - 1) & ~(align - 1));
    aligned[-1] = real;
    return aligned;
}

void alignedFree(void* ptr) {
    if (ptr != nullptr) std::free(static_cast<void**>(ptr)[-1]);
}

}  // namespace

void useUnclearedAllocation() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(alignedAlloc, alignedFree); });
}

}  // namespace pm::platform::bullet
