// The host heap, with books: every block the plug-in holds, double and foreign frees, and the
// k-th allocation made to fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

// One call as the heap saw it, for tests of the order of calls.
struct HeapCall {
    enum Kind { Alloc, Realloc, Free } kind;
    uint32_t bytes;  // asked for; for a free, the size of the block given back
    bool fresh;      // for a realloc: no old block (a first allocation)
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

    // Keeps every call from now in order, until turned off (which keeps the log).
    void RecordCalls(bool on);
    std::vector<HeapCall> RecordedCalls() const;

private:
    bool TakeFailure();  // with the lock held

    mutable SpinLock lock_;
    std::unordered_map<const void*, size_t> blocks_;
    HeapBooks books_;
    uint64_t fail_countdown_ = 0;
    bool fail_all_ = false;
    bool recording_ = false;
    std::vector<HeapCall> recorded_;
};

}  // namespace minihost
