// LibraryResolver: the custom object type whose LibraryLookup interface finds a library's IDList
// from its name or GUID, and names a library from its IDList.
#pragma once

#include <cstddef>

#include "containers/wide_text.h"
#include "host/host_interface.h"
#include "shell/known_folders.h"

namespace plugin {

constexpr int32_t LIBRARY_RESOLVER_TYPE = 0x40F8;
constexpr uint32_t LIBRARY_RESOLVER_BYTES = 100;

// The object's 100 bytes of host heap. The reserved bytes are never read or written.
struct ResolverObject {
    const HostEntry* primary;        // +0: the primary table, 9 positions
    unsigned char reserved[72];      // +4
    const HostEntry* lookup;         // +76: the LibraryLookup table; its address is the interface
    SystemTableWord system_table;    // +80: Dispose frees the object through the table found here
    unsigned char reserved_84[4];    // +84
    KnownFolderCache known_folders;  // +88: 12 bytes past the interface pointer
};
static_assert(sizeof(ResolverObject) == LIBRARY_RESOLVER_BYTES, "100 bytes");
static_assert(offsetof(ResolverObject, lookup) == 76 && offsetof(ResolverObject, system_table) == 80 &&
                  offsetof(ResolverObject, known_folders) == 88,
              "the offsets callers rely on");
static_assert(offsetof(ResolverObject, known_folders) - offsetof(ResolverObject, lookup) == 12,
              "the cache lies 12 bytes past the interface pointer");

const HostEntry* ResolverPrimaryTable();
const HostEntry* ResolverLookupTable();

// The entries the host calls.
namespace resolver {

// The creator registered with the host: (not read, the owner whose SystemTable allocates, type).
void* HOSTCALL Create(void* unused, HostObject* owner, int32_t type_id);

// Primary-table entries.
Result HOSTCALL EnsureManager(ResolverObject* object);
Result HOSTCALL Dispose(ResolverObject* object);
ResolverObject* HOSTCALL Destruct(ResolverObject* object, int32_t flag);

// LibraryLookup methods; the first argument is the interface pointer (object + 76).
Result HOSTCALL LookupByName(void* lookup, const WCHAR* name, PIDLIST_ABSOLUTE* id_list);
Result HOSTCALL LookupByIdList(void* lookup, PCIDLIST_ABSOLUTE id_list, WideText* parsing_name,
                               WideText* display_name);

}  // namespace resolver

}  // namespace plugin
