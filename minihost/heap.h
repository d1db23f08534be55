// The host heap, with books: every block the plug-in holds, double and foreign frees, and the
// k-th allocation made to fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "spin_lock.h"

namespace minihost {

struct HeapBooks {
    size_t live_blocks = 0;
    size_t live_bytes = 0;
    uint64_t alloc_calls = 0;    // MemAlloc
    uint64_t realloc_calls = 0;  // MemRealloc (StringAssign's growth included)
    uint64_t free_calls = 0;     // MemFree
    uint64_t bad_frees = 0;      // frees and reallocs of blocks the heap does not hold
    uint64_t failed_calls = 0;   // allocations refused by an injected failure
};

class Heap {
public:
    ~Heap();

    int32_t Alloc(void** block, uint32_t bytes);
    int32_t Realloc(void** block, void* old_block, uint32_t bytes);
    int32_t Free(void* block);

    HeapBooks Books() const;
    bool Holds(const void* block) const;
    size_t BlockBytes(const void* block) const;  // 0 when not held

    // The k-th allocation (MemAlloc or MemRealloc) from now fails; 0 cancels.
    void FailAllocation(uint64_t k);
    // Every allocation from now fails until cancelled with false.
    void FailEveryAllocation(bool on);

private:
    bool TakeFailure();  // with the lock held

    mutable SpinLock lock_;
    std::unordered_map<const void*, size_t> blocks_;
    HeapBooks books_;
    uint64_t fail_countdown_ = 0;
    bool fail_all_ = false;
};

}  // namespace minihost
