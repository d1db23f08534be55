// LibrariesObjPtr: the folder enumerator the host drives through the registered tables.
#pragma once

#include "host/host_interface.h"

namespace plugin {

constexpr int32_t ENUM_DATA_BLOCK_BYTES = 40;

// Internal-table entries; each takes the object first.
Result HOSTCALL ConstructOrDestroy(HostObject* object, int32_t flag);
Result HOSTCALL Init(HostObject* object);
Result HOSTCALL InitDone(HostObject* object);
Result HOSTCALL Close(HostObject* object);

// Property getter of the state: (object, size word, not read, buffer or null, buffer bytes).
Result HOSTCALL GetState(HostObject* object, uint32_t* size, void* unused, void* buffer,
                         uint32_t buffer_bytes);

}  // namespace plugin
