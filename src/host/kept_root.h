// The HostRoot of the latest load call: one process-wide pointer, never cleared.
#pragma once

#include "host_calls.h"
#include "host_interface.h"

namespace plugin {

[[nodiscard]] HostRoot* KeptRoot();
void KeepRoot(HostRoot* root);

// The kept root's heap, loaded once for a run of host-heap calls: a container operation takes it
// once and makes every call of the run through it, each call one jump through the SystemTable.
// Without a kept root it is not held, and the caller does not call it.
class HostHeap {
public:
    [[nodiscard]] static HostHeap Kept() {
        HostRoot* root = KeptRoot();
        return HostHeap(root != nullptr ? &root->system_table : nullptr);
    }

    [[nodiscard]] bool Held() const { return word_ != nullptr; }
    [[nodiscard]] Result Alloc(void** block, uint32_t bytes) const { return SystemMemAlloc(word_, block, bytes); }
    [[nodiscard]] Result Realloc(void** block, void* old_block, uint32_t bytes) const {
        return SystemMemRealloc(word_, block, old_block, bytes);
    }
    // The host's answer to a free is not read: nothing is undone when it answers otherwise.
    void Free(void* block) const { (void)SystemMemFree(word_, block); }

private:
    explicit HostHeap(SystemTableWord* word) : word_(word) {}
    SystemTableWord* word_;
};

}  // namespace plugin
