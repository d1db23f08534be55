// The HostRoot of the latest load call: one process-wide pointer, never cleared.
#pragma once

#include "host_interface.h"

namespace plugin {

[[nodiscard]] HostRoot* KeptRoot();
void KeepRoot(HostRoot* root);

// Host-heap operations through the kept root's SystemTable. Callers of HostMemAlloc and
// HostMemFree make sure a root is kept; the other two test it with the same load of the root that
// serves the call: without one, HostMemRealloc gives ERR_NO_HOST and HostMemFreeIfRoot false,
// and the host is not called. The host's answer to a free is not read.
[[nodiscard]] Result HostMemAlloc(void** block, uint32_t bytes);
[[nodiscard]] Result HostMemRealloc(void** block, void* old_block, uint32_t bytes);
void HostMemFree(void* block);
[[nodiscard]] bool HostMemFreeIfRoot(void* block);

}  // namespace plugin
