// A block of the host heap for n elements of a container, through the heap its operation loaded.
#pragma once

#include <cstdint>

#include "host/checked_size.h"
#include "host/kept_root.h"

namespace plugin {

// The result of a request whose size does not fit in 32 bits: refused before the host is asked,
// the way the host heap refuses a block it cannot give.
constexpr Result ERR_SIZE_WRAPS = ERR_OPERATION_FAILED;

// The vectors' growth rule: a full vector of `used` elements grows to 2 * used + 2; false when that
// count does not fit in 32 bits.
[[nodiscard]] inline bool GrownCount(uint32_t used, uint32_t* grown) { return CheckedSize(used, 2, 2, grown); }

// Gives 0 with *block set and *bytes its size, or a negative result (the host heap's, or
// ERR_SIZE_WRAPS) with both as they were.
template <typename T>
[[nodiscard]] Result AllocateElements(HostHeap heap, uint32_t n, T** block, uint32_t* bytes) {
    uint32_t size = 0;
    if (!CheckedSize(n, static_cast<uint32_t>(sizeof(T)), 0, &size)) return ERR_SIZE_WRAPS;
    void* memory = nullptr;
    const Result result = heap.Alloc(&memory, size);
    if (result < 0) return result;
    *block = static_cast<T*>(memory);
    *bytes = size;
    return result;
}

}  // namespace plugin
