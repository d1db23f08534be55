// The registration of LibrariesObjPtr and of the LibraryResolver creator with the host.
#pragma once

#include "host/host_interface.h"

namespace plugin {

constexpr uint32_t LOAD_REASON = 100;
constexpr int32_t IID_OBJPTR = 11;
constexpr int32_t PLUGIN_ID = 0xFB0;

constexpr int INTERNAL_TABLE_SIZE = 12;
constexpr int EXTERNAL_TABLE_SIZE = 10;
constexpr int PROPERTY_TABLE_SIZE = 20;

// One row of the property table, six words.
struct PropertyRow {
    uint32_t id;
    uintptr_t value;
    uint32_t size;
    uint32_t flags;
    HostEntry getter;
    HostEntry setter;
};
static_assert(sizeof(PropertyRow) == 24, "a property row is six 32-bit words");

// Fills the class tables and registers the class; gives RegisterInterface's result and traces
// a refusal at level 200.
[[nodiscard]] Result RegisterObjPtr(HostRoot* root);

// Registers the resolver's creator; the host's answer is not read.
void RegisterResolverCreator(HostRoot* root);

}  // namespace plugin
