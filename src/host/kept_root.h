// The HostRoot of the latest load call: one process-wide pointer, never cleared.
#pragma once

#include "host_interface.h"

namespace plugin {

HostRoot* KeptRoot();
void KeepRoot(HostRoot* root);

// Host-heap operations through the kept root's SystemTable. Callers make sure a root is kept.
Result HostMemAlloc(void** block, uint32_t bytes);
Result HostMemRealloc(void** block, void* old_block, uint32_t bytes);
Result HostMemFree(void* block);

}  // namespace plugin
