#include "heap.h"

#include <cstdlib>
#include <cstring>

#include "host_abi.h"

namespace minihost {
namespace {
// New memory is never zero and freed memory is scrambled, so reliance on either shows.
constexpr unsigned char FRESH_BYTE = 0xCD;
constexpr unsigned char FREED_BYTE = 0xDD;
}  // namespace

Heap::~Heap() {
    for (auto& block : blocks_) std::free(const_cast<void*>(block.first));
}

bool Heap::TakeFailure() {
    if (fail_all_) return true;
    if (fail_countdown_ == 0) return false;
    return --fail_countdown_ == 0;
}

int32_t Heap::Alloc(void** block, uint32_t bytes) {
    LockGuard guard(lock_);
    books_.alloc_calls++;
    if (recording_) recorded_.push_back({HeapCall::Alloc, bytes, true});
    if (TakeFailure()) {
        books_.failed_calls++;
        return HOST_E_NO_MEMORY;
    }
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) return HOST_E_NO_MEMORY;
    std::memset(memory, FRESH_BYTE, bytes);
    blocks_[memory] = bytes;
    books_.live_blocks++;
    books_.live_bytes += bytes;
    *block = memory;
    return HOST_OK;
}

int32_t Heap::Realloc(void** block, void* old_block, uint32_t bytes) {
    LockGuard guard(lock_);
    books_.realloc_calls++;
    if (recording_) recorded_.push_back({HeapCall::Realloc, bytes, old_block == nullptr});
    size_t old_bytes = 0;
    if (old_block != nullptr) {
        auto found = blocks_.find(old_block);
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

int32_t Heap::Free(void* block) {
    LockGuard guard(lock_);
    books_.free_calls++;
    auto found = blocks_.find(block);
    if (recording_)
        recorded_.push_back({HeapCall::Free, static_cast<uint32_t>(found == blocks_.end() ? 0 : found->second), false});
    if (found == blocks_.end()) {
        books_.bad_frees++;
        return HOST_E_BAD_BLOCK;
    }
    std::memset(block, FREED_BYTE, found->second);
    books_.live_blocks--;
    books_.live_bytes -= found->second;
    blocks_.erase(found);
    std::free(block);
    return HOST_OK;
}

HeapBooks Heap::Books() const {
    LockGuard guard(lock_);
    return books_;
}

bool Heap::Holds(const void* block) const {
    LockGuard guard(lock_);
    return blocks_.count(block) != 0;
}

size_t Heap::BlockBytes(const void* block) const {
    LockGuard guard(lock_);
    auto found = blocks_.find(block);
    return found == blocks_.end() ? 0 : found->second;
}

void Heap::FailAllocation(uint64_t k) {
    LockGuard guard(lock_);
    fail_countdown_ = k;
}

void Heap::RecordCalls(bool on) {
    LockGuard guard(lock_);
    if (on) recorded_.clear();
    recording_ = on;
}

std::vector<HeapCall> Heap::RecordedCalls() const {
    LockGuard guard(lock_);
    return recorded_;
}

void Heap::FailEveryAllocation(bool on) {
    LockGuard guard(lock_);
    fail_all_ = on;
}

}  // namespace minihost
