// Storage for the scene graph's nodes. A scene's nodes are made together and
// stepped together every frame (their actions read and write each one's first
// cache line), so they are handed out side by side, in the order they are made,
// from 64-byte-aligned slots of a few sizes, instead of wherever the general heap
// has room between the actions and strings made alongside them. A frame then
// walks memory in order, which the hardware prefetches, rather than jumping to a
// new page for every node.
//
// Freed slots are kept for the next nodes of their size and never go back to the
// system: the memory held is the most nodes alive at once. Sizes over the largest
// class go to the general heap. Under AddressSanitizer every block comes from the
// general heap, so use after free is still caught.
#pragma once

#include <cstddef>

namespace fq::slab {

/// A block of at least `size` bytes, 64-byte aligned when it comes from a slot.
/// Throws std::bad_alloc when memory runs out.
void* allocate(std::size_t size);
/// As allocate, but returns nullptr when memory runs out.
void* tryAllocate(std::size_t size) noexcept;
/// Gives back a block from allocate or tryAllocate of the same `size`; null is ignored.
void deallocate(void* block, std::size_t size) noexcept;

/// Slots handed out and not yet given back, over all sizes (for tests).
std::size_t slotsInUse() noexcept;
/// Slots of the class serving `size` that were given back and wait for reuse; 0 when
/// the general heap serves that size (for tests).
std::size_t slotsFree(std::size_t size) noexcept;
/// False under AddressSanitizer, where every block comes from the general heap.
bool pooling() noexcept;

}  // namespace fq::slab
