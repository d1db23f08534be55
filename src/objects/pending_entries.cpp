// The enumerator and the resolver are not built yet: their cells answer as not implemented,
// and the creator makes nothing.
#include "libraries_objptr.h"
#include "library_resolver.h"

namespace plugin {

Result HOSTCALL ConstructOrDestroy(HostObject*, int32_t) { return ERR_NOT_IMPLEMENTED; }
Result HOSTCALL Init(HostObject*) { return ERR_NOT_IMPLEMENTED; }
Result HOSTCALL InitDone(HostObject*) { return ERR_NOT_IMPLEMENTED; }
Result HOSTCALL Close(HostObject*) { return ERR_NOT_IMPLEMENTED; }
Result HOSTCALL GetState(HostObject*, uint32_t*, void*, void*, uint32_t) { return ERR_NOT_IMPLEMENTED; }
void* HOSTCALL CreateLibraryResolver(void*, HostObject*, int32_t) { return nullptr; }

}  // namespace plugin
