/*
 * Builds, serves and tears down a 100-byte object in host heap that is called through two constant
 * tables. Create takes the block from the owner's system table and fills it in. Later calls arrive
 * with the object itself for the primary table, or with the address of its lookup word for the
 * lookup table. EnsureManager and LookupByIdList share the object's known-folder cache, while
 * LookupByName needs no object state. Dispose runs Destruct through the primary table and then
 * frees the block.
 */
#include "library_resolver.h"

#include "host/fixed_entries.h"
#include "host/host_calls.h"
#include "placeholder_system_table.h"
#include "shell/holders.h"
#include "shell/library_identification.h"
#include "shell/library_lookup.h"

namespace plugin {
namespace {

using ObjectEntry = Result(HOSTCALL*)(ResolverObject*);
using DestructEntry = ResolverObject*(HOSTCALL*)(ResolverObject*, int32_t);
using ByName = Result(HOSTCALL*)(void*, const WCHAR*, PIDLIST_ABSOLUTE*);
using ByIdList = Result(HOSTCALL*)(void*, PCIDLIST_ABSOLUTE, WideText*, WideText*);

struct PrimaryTable {
    FixedEntry p0;
    ObjectEntry ensure_manager;
    FixedEntry p2, p3;
    ObjectEntry dispose;
    FixedEntry p5, p6, p7;
    DestructEntry destruct;
};
static_assert(sizeof(PrimaryTable) == 9 * sizeof(HostEntry), "9 positions");
// Entries are found by position, so a field added or moved shifts all those after it. The offsets,
// 16 and 32 bytes, also hold only where a pointer takes 4 bytes.
static_assert(offsetof(PrimaryTable, dispose) == 4 * 4 && offsetof(PrimaryTable, destruct) == 8 * 4,
              "Dispose at 4, Destruct at 8");

struct LookupTable {
    ByName by_name;
    ByIdList by_id_list;
};
static_assert(sizeof(LookupTable) == 2 * sizeof(HostEntry), "two methods");

constexpr PrimaryTable PRIMARY = {&ReturnZero, &resolver::EnsureManager, &ReturnZero, &ReturnZero,
                                  &resolver::Dispose, &ReturnZero, &ReturnZero, &ReturnNotImplemented,
                                  &resolver::Destruct};
constexpr LookupTable LOOKUP = {&resolver::LookupByName, &resolver::LookupByIdList};

constexpr size_t LOOKUP_OFFSET = offsetof(ResolverObject, lookup);

// Accepts only the address of an object's lookup word: an interface pointer of 0x104C less 76
// (0x4C) gives the object at 0x1000.
ResolverObject* FromLookup(void* lookup) {
    return reinterpret_cast<ResolverObject*>(static_cast<unsigned char*>(lookup) - LOOKUP_OFFSET);
}

// Writes only what the object owns: the three table words and the cache.
void Construct(ResolverObject* object) {
    object->system_table = PlaceholderSystemTable();
    object->primary = ResolverPrimaryTable();
    object->lookup = ResolverLookupTable();
    // Initialises COM on the calling thread but creates no manager yet; the cache's Destroy
    // balances a successful initialisation.
    object->known_folders.Construct();
}

}  // namespace

const HostEntry* ResolverPrimaryTable() { return reinterpret_cast<const HostEntry*>(&PRIMARY); }
const HostEntry* ResolverLookupTable() { return reinterpret_cast<const HostEntry*>(&LOOKUP); }

namespace resolver {

void* HOSTCALL Create(void*, HostObject* owner, int32_t type_id) {
    if (type_id != LIBRARY_RESOLVER_TYPE) return nullptr;
    void* block = nullptr;
    (void)SystemMemAlloc(&owner->system_table, &block, LIBRARY_RESOLVER_BYTES);  // only the block counts
    if (block == nullptr) return nullptr;
    ResolverObject* object = static_cast<ResolverObject*>(block);
    Construct(object);
    return object;
}

Result HOSTCALL EnsureManager(ResolverObject* object) {
    // The first call tries to create the manager and the cache remembers the outcome, so a failure
    // is answered the same way for the rest of the object's life. The reference held here is
    // released on return; the cache keeps its own.
    const ComPtr<IKnownFolderManager> manager = object->known_folders.GetManager();
    return manager ? RESULT_OK : ERR_NOT_SUPPORTED;
}

Result HOSTCALL Dispose(ResolverObject* object) {
    // Saved before the destructor runs, because the placeholder's fixed entries would not free the
    // block.
    const SystemTableWord table = object->system_table;
    // Through the table the object carries, not by name: an object whose primary table was
    // replaced has that table's Destruct run.
    (void)reinterpret_cast<const PrimaryTable*>(object->primary)->destruct(object, 0);  // the object itself
    object->system_table = table;  // Destruct left the placeholder there
    (void)SystemMemFree(&object->system_table, object);  // Dispose answers 0 always
    return RESULT_OK;
}

// Ends the object's contents but not its block, whatever the flag says. The cache is left empty,
// so a second run releases nothing more.
ResolverObject* HOSTCALL Destruct(ResolverObject* object, int32_t) {
    object->known_folders.Destroy();
    object->system_table = PlaceholderSystemTable();
    return object;  // a deleting destructor frees the block at this address
}

Result HOSTCALL LookupByName(void*, const WCHAR* name, PIDLIST_ABSOLUTE* id_list) {
    return FindLibraryIdList(name, id_list) ? RESULT_OK : ERR_NOT_FOUND;
}

Result HOSTCALL LookupByIdList(void* lookup, PCIDLIST_ABSOLUTE id_list, WideText* parsing_name,
                               WideText* display_name) {
    // The argument points 76 bytes into the object, so it must be converted before any other
    // member is reached.
    KnownFolderCache* cache = &FromLookup(lookup)->known_folders;
    return IdentifyLibrary(cache, id_list, parsing_name, display_name) ? RESULT_OK : ERR_NOT_FOUND;
}

}  // namespace resolver
}  // namespace plugin
