// The resolver is not built yet: its creator makes nothing.
#include "library_resolver.h"

namespace plugin {

void* HOSTCALL CreateLibraryResolver(void*, HostObject*, int32_t) { return nullptr; }

}  // namespace plugin
