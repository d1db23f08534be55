// The host heap. Accounted (the default, for tests): books of every block the plug-in holds,
// double and foreign frees, the k-th allocation made to fail, fills of new and freed memory.
// Plain (for benchmarks): straight to the C heap, as a release host's heap is, with no books, no
// fills and no lock.
//
// The two modes never share a block unnoticed: the heap turns plain only while the accounted heap
// holds nothing and no failure or recording is armed, and a plain block that reaches the accounted
// heap later is a foreign block there (booked as a bad free, answered HOST_E_BAD_BLOCK). Anything
// that needs the books (the books themselves, failures, recording) is refused loudly while plain:
// the program stops with a message, since an answer would be one that no books stand behind.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "host_abi.h"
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

    // Inline, so that the plain heap costs what the C heap costs and no more.
    int32_t Alloc(void** block, uint32_t bytes) {
        return IsPlain() ? PlainAlloc(block, bytes) : AccountedAlloc(block, bytes);
    }
    int32_t Realloc(void** block, void* old_block, uint32_t bytes) {
        return IsPlain() ? PlainRealloc(block, old_block, bytes) : AccountedRealloc(block, old_block, bytes);
    }
    int32_t Free(void* block) { return IsPlain() ? PlainFree(block) : AccountedFree(block); }

    // Plain from now on; false (and still accounted) while the accounted heap holds a block, a
    // failure is armed or calls are recorded. A call that meets the switch takes the mode it
    // finds once it holds the lock, so no accounted block is made after the books were found empty.
    [[nodiscard]] bool UsePlain();
    // Accounted from now on, with the books as they were. Blocks handed out while plain are
    // unknown to the books: freeing or growing one is a bad free.
    void UseAccounted();
    bool IsPlain() const { return plain_.load(std::memory_order_acquire); }

    // These need the books: asked while plain, they stop the program.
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
    // The plain heap: the C heap's own calls and nothing else.
    static int32_t PlainAlloc(void** block, uint32_t bytes) {
        void* memory = std::malloc(bytes == 0 ? 1 : bytes);
        if (memory == nullptr) return HOST_E_NO_MEMORY;
        *block = memory;
        return HOST_OK;
    }
    static int32_t PlainRealloc(void** block, void* old_block, uint32_t bytes) {
        void* memory = std::realloc(old_block, bytes == 0 ? 1 : bytes);
        if (memory == nullptr) return HOST_E_NO_MEMORY;  // the old block stays as it was
        *block = memory;
        return HOST_OK;
    }
    static int32_t PlainFree(void* block) {
        std::free(block);
        return HOST_OK;
    }

    int32_t AccountedAlloc(void** block, uint32_t bytes);
    int32_t AccountedRealloc(void** block, void* old_block, uint32_t bytes);
    int32_t AccountedFree(void* block);
    bool TakeFailure();                  // with the lock held
    void RefuseWhilePlain(const char* what) const;  // stops the program when plain

    // Read without the lock on every call; written only with the lock held.
    std::atomic<bool> plain_{false};
    mutable SpinLock lock_;
    std::unordered_map<const void*, size_t> blocks_;
    HeapBooks books_;
    uint64_t fail_countdown_ = 0;
    bool fail_all_ = false;
    bool recording_ = false;
    std::vector<HeapCall> recorded_;
};

}  // namespace minihost
