// LibraryResolver: the custom object type whose LibraryLookup names libraries and finds them.
#pragma once

#include "host/host_interface.h"

namespace plugin {

constexpr int32_t LIBRARY_RESOLVER_TYPE = 0x40F8;

// The creator registered with the host: (not read, the owner whose SystemTable allocates, type).
void* HOSTCALL CreateLibraryResolver(void* unused, HostObject* owner, int32_t type_id);

}  // namespace plugin
