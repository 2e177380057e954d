/*
 * Serves small blocks from per-size free lists backed by 64 KiB slabs, and passes sizes of zero or
 * above 1024 bytes to the general heap. An allocation first reuses the block of its class freed
 * last, then cuts a new one from the class's current slab. Freed blocks return to their class's
 * list, while the slabs themselves are kept for the life of the program.
 */
#include "engine/component_allocator.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace Engine::detail {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // bigger components go to the general heap
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kClasses = kLargest / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
};

struct Slabs {
    std::array<SizeClass, kClasses> classes{};
    std::vector<std::unique_ptr<std::byte[]>> slabs;
};

Slabs& TheSlabs() {
    static Slabs slabs;
    return slabs;
}

// Rounds up to whole granules, counted from 0: 1 to 16 bytes give class 0, 17 gives 1, 1024 gives
// 63. Zero must be filtered out before the call.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* AllocateComponent(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    Slabs& s = TheSlabs();
    SizeClass& c = s.classes[ClassOf(size)];
    if (c.free) {
        FreeBlock* block = c.free;
        c.free = block->next;
        return block;
    }
    const std::size_t blockSize = (ClassOf(size) + 1) * kGranule;
    // A tail too short for one block is left unused: 48-byte blocks fit 1365 times and leave 16
    // bytes.
    if (c.cursor == nullptr || c.cursor + blockSize > c.end) {
        // Left uninitialised (not make_unique's zeros): untouched pages cost nothing. Spelled
        // with new because the web toolchain's libc++ lacks make_unique_for_overwrite.
        s.slabs.push_back(std::unique_ptr<std::byte[]>(new std::byte[kSlabBytes]));
        c.cursor = s.slabs.back().get();
        c.end = c.cursor + kSlabBytes;
    }
    void* block = c.cursor;
    c.cursor += blockSize;
    return block;
}

void FreeComponent(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = TheSlabs().classes[ClassOf(size)];
    // The link is written into the freed block itself, which the 16-byte minimum leaves room for.
    // The size must be the one allocated with, or the block joins the wrong class.
    c.free = new (block) FreeBlock{c.free};
}

}  // namespace Engine::detail
