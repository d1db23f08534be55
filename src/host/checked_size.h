// Sizes of blocks and capacities, computed so that they cannot wrap: a request whose size does not
// fit in 32 bits is refused before any heap is asked, as a heap refuses a block it cannot give.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plugin {

// n * unit + extra into *size; false (and *size not to be used) when the result needs more than 32
// bits. Where the compiler has overflow tests, the multiply and the add each set a carry that is
// tested (with a constant unit, an add and a jump); elsewhere one widening multiply and a test of
// the high word. Cheap enough for every text copy.
[[nodiscard]] inline bool CheckedSize(uint32_t n, uint32_t unit, uint32_t extra, uint32_t* size) {
#if defined(__GNUC__) || defined(__clang__)
    uint32_t product = 0;
    return !__builtin_mul_overflow(n, unit, &product) && !__builtin_add_overflow(product, extra, size);
#else
    const uint64_t wide = static_cast<uint64_t>(n) * unit + extra;
    *size = static_cast<uint32_t>(wide);
    return (wide >> 32) == 0;
#endif
}

static_assert(sizeof(size_t) == sizeof(uint32_t), "the plug-in is 32-bit: a size_t holds every checked size");

}  // namespace plugin
