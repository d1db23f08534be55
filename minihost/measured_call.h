// Calls into the plug-in through a small thunk that measures the callee's stack discipline: how
// many bytes of arguments the callee removed before it returned. The host's own convention leaves
// them to the caller (0); the image entry removes its three arguments itself (12). Any other figure
// would leave a real host's stack unbalanced, so the host books it as a protocol fault.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host_abi.h"

namespace minihost {

constexpr int32_t CALLER_CLEANS = 0;
constexpr int32_t IMAGE_ENTRY_REMOVES = 12;

// Pushes `count` words (the first one last, so it lands nearest the return address), calls
// `entry`, stores in *removed how far the callee moved the stack pointer, and gives back what the
// callee left in the result register. The stack is restored whatever the callee did.
extern "C" uint32_t MINIHOST_CALL minihost_measured_call(Entry entry, const uint32_t* words, uint32_t count,
                                                        int32_t* removed);

// One argument as the 32-bit word it occupies on the stack.
template <typename T>
uint32_t Word(T value) {
    static_assert(sizeof(T) <= sizeof(uint32_t), "every argument of the interface is one word");
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
    } else {
        return static_cast<uint32_t>(value);
    }
}

template <typename R>
R FromWord(uint32_t word) {
    if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<R>(static_cast<uintptr_t>(word));
    } else {
        return static_cast<R>(word);
    }
}

}  // namespace minihost
