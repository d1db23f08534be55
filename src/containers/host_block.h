// A block of the host heap for n elements of a container, through the kept root.
#pragma once

#include <cstdint>

#include "host/kept_root.h"

namespace plugin {

// Gives 0 with *block set, or the host heap's negative result with *block as it was.
template <typename T>
Result AllocateElements(uint32_t n, T** block) {
    void* memory = nullptr;
    const Result result = HostMemAlloc(&memory, n * static_cast<uint32_t>(sizeof(T)));
    if (result >= 0) *block = static_cast<T*>(memory);
    return result;
}

}  // namespace plugin
