/*
 * Serves the accounted side of the heap and the switch between its two modes. An accounted call
 * takes lock_, looks at the mode once more, books itself and then works on the C heap. blocks_,
 * the map of held addresses and their sizes, decides what may be freed or resized, and the live
 * counts in books_ change together with it. Queries that need the books pass RefuseWhilePlain
 * before they take the lock.
 */
#include "heap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace minihost {
namespace {
// New memory is never zero and freed memory is scrambled, so reliance on either shows.
constexpr unsigned char FRESH_BYTE = 0xCD;
constexpr unsigned char FREED_BYTE = 0xDD;
}  // namespace

Heap::~Heap() {
    // Frees what was never given back in accounted mode. Blocks handed out while plain are not in
    // the map and stay with their holder.
    for (auto& block : blocks_) std::free(const_cast<void*>(block.first));
}

// A countdown of 3 lets two allocations through (3 to 2, 2 to 1) and refuses the third, which
// brings it to 0 and so disarms it. While fail_all_ is on, the countdown does not move.
bool Heap::TakeFailure() {
    if (fail_all_) return true;
    if (fail_countdown_ == 0) return false;
    return --fail_countdown_ == 0;
}

int32_t Heap::AccountedAlloc(void** block, uint32_t bytes) {
    LockGuard guard(lock_);
    if (IsPlain()) return PlainAlloc(block, bytes);  // turned plain while this call waited
    books_.alloc_calls++;
    if (recording_) recorded_.push_back({HeapCall::Alloc, bytes, true});
    if (TakeFailure()) {
        books_.failed_calls++;
        return HOST_E_NO_MEMORY;
    }
    // malloc(0) may return null, which would read as exhaustion, so an empty request gets one byte
    // and an address of its own. The books count it as 0 bytes.
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) return HOST_E_NO_MEMORY;
    std::memset(memory, FRESH_BYTE, bytes);
    blocks_[memory] = bytes;
    books_.live_blocks++;
    books_.live_bytes += bytes;
    *block = memory;
    return HOST_OK;
}

int32_t Heap::AccountedRealloc(void** block, void* old_block, uint32_t bytes) {
    LockGuard guard(lock_);
    if (IsPlain()) return PlainRealloc(block, old_block, bytes);
    books_.realloc_calls++;
    if (recording_) recorded_.push_back({HeapCall::Realloc, bytes, old_block == nullptr});
    size_t old_bytes = 0;
    if (old_block != nullptr) {
        auto found = blocks_.find(old_block);
        // Tested before TakeFailure, so a foreign block does not use up an armed countdown.
        if (found == blocks_.end()) {
            books_.bad_frees++;
            return HOST_E_BAD_BLOCK;
        }
        old_bytes = found->second;
    }
    if (TakeFailure()) {
        books_.failed_calls++;
        return HOST_E_NO_MEMORY;  // the old block stays as it was
    }
    // Always a new block, so a caller that keeps using the old address is caught.
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) return HOST_E_NO_MEMORY;
    std::memset(memory, FRESH_BYTE, bytes);
    if (old_block != nullptr) {
        // The smaller size bounds the copy: growing 8 bytes to 12 copies 8 and leaves 4 of
        // FRESH_BYTE, shrinking 8 to 4 copies 4.
        std::memcpy(memory, old_block, old_bytes < bytes ? old_bytes : bytes);
        blocks_.erase(old_block);
        std::memset(old_block, FREED_BYTE, old_bytes);
        std::free(old_block);
        books_.live_blocks--;
        books_.live_bytes -= old_bytes;
    }
    blocks_[memory] = bytes;
    books_.live_blocks++;
    books_.live_bytes += bytes;
    *block = memory;
    return HOST_OK;
}

int32_t Heap::AccountedFree(void* block) {
    LockGuard guard(lock_);
    if (IsPlain()) return PlainFree(block);
    books_.free_calls++;
    // Null is never a key of the map, so freeing null counts as a bad free here, while the plain
    // heap accepts it.
    auto found = blocks_.find(block);
    if (recording_)
        recorded_.push_back({HeapCall::Free, static_cast<uint32_t>(found == blocks_.end() ? 0 : found->second), false});
    if (found == blocks_.end()) {
        books_.bad_frees++;
        return HOST_E_BAD_BLOCK;
    }
    // The fill and the books read the size from the map entry, so both must come before the erase
    // that ends found.
    std::memset(block, FREED_BYTE, found->second);
    books_.live_blocks--;
    books_.live_bytes -= found->second;
    blocks_.erase(found);
    std::free(block);
    return HOST_OK;
}

bool Heap::UsePlain() {
    LockGuard guard(lock_);
    // Tested under the lock that accounted calls hold, so no block can be added between this test
    // and the store.
    if (!blocks_.empty() || fail_countdown_ != 0 || fail_all_ || recording_) return false;
    plain_.store(true, std::memory_order_release);
    return true;
}

void Heap::UseAccounted() {
    LockGuard guard(lock_);
    plain_.store(false, std::memory_order_release);
}

void Heap::RefuseWhilePlain(const char* what) const {
    if (!IsPlain()) return;
    std::fprintf(stderr, "minihost: %s asked of the plain heap, which keeps no books\n", what);
    std::fflush(stderr);
    std::abort();
}

HeapBooks Heap::Books() const {
    RefuseWhilePlain("the books");
    LockGuard guard(lock_);
    return books_;
}

bool Heap::Holds(const void* block) const {
    RefuseWhilePlain("whether a block is held");
    LockGuard guard(lock_);
    return blocks_.count(block) != 0;
}

size_t Heap::BlockBytes(const void* block) const {
    RefuseWhilePlain("a block's size");
    LockGuard guard(lock_);
    auto found = blocks_.find(block);
    return found == blocks_.end() ? 0 : found->second;
}

void Heap::FailAllocation(uint64_t k) {
    if (k != 0) RefuseWhilePlain("a failed allocation");
    LockGuard guard(lock_);
    fail_countdown_ = k;
}

void Heap::RecordCalls(bool on) {
    if (on) RefuseWhilePlain("a record of calls");
    LockGuard guard(lock_);
    if (on) recorded_.clear();
    recording_ = on;
}

std::vector<HeapCall> Heap::RecordedCalls() const {
    LockGuard guard(lock_);
    return recorded_;
}

void Heap::FailEveryAllocation(bool on) {
    if (on) RefuseWhilePlain("failing every allocation");
    LockGuard guard(lock_);
    fail_all_ = on;
}

}  // namespace minihost
