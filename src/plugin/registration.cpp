#include "registration.h"

#include "host/diagnostics.h"
#include "host/fixed_entries.h"
#include "host/forwarding_entries.h"
#include "host/host_calls.h"
#include "host/kept_root.h"
#include "objects/libraries_objptr.h"
#include "objects/library_resolver.h"

namespace plugin {
namespace {

// Data-block offsets of the two StringObject handles, named by property rows 4 to 6.
constexpr uintptr_t INPUT_STRING_OFFSET = 0;
constexpr uintptr_t OUTPUT_STRING_OFFSET = 4;

constexpr WCHAR DESCRIPTION[] = W16("libraries (introduced in Windows 7) concept support");
static_assert(sizeof DESCRIPTION == 104, "51 UTF-16 characters and the terminator");
constexpr char WILDCARD[] = "*";
static_assert(sizeof WILDCARD == 2, "the character and a zero byte");

using ObjectEntry = Result(HOSTCALL*)(HostObject*);

// The internal table, typed: the cells of the positions that have an entry, null elsewhere.
struct InternalTable {
    HostEntry p0;
    Result(HOSTCALL* construct_or_destroy)(HostObject* object, int32_t flag);
    ObjectEntry init;
    ObjectEntry init_done;
    HostEntry p4;
    ObjectEntry close;
    FixedEntry return_zero;
    HostEntry p7_9[3];
    FixedEntry not_implemented;
    HostEntry p11;
};
static_assert(sizeof(InternalTable) == INTERNAL_TABLE_SIZE * sizeof(HostEntry), "12 cells, no padding");
static_assert(offsetof(InternalTable, construct_or_destroy) == 1 * CELL && offsetof(InternalTable, init) == 2 * CELL &&
                  offsetof(InternalTable, init_done) == 3 * CELL && offsetof(InternalTable, close) == 5 * CELL &&
                  offsetof(InternalTable, return_zero) == 6 * CELL &&
                  offsetof(InternalTable, not_implemented) == 10 * CELL,
              "ConstructOrDestroy 1, Init 2, InitDone 3, Close 5, zero 6, not implemented 10");

constexpr InternalTable INTERNAL = {
    nullptr,
    &enumerator::ConstructOrDestroy,
    &enumerator::Init,
    &enumerator::InitDone,
    nullptr,
    &enumerator::Close,
    &ReturnZero,
    {nullptr, nullptr, nullptr},
    &ReturnNotImplemented,
    nullptr,
};

// Handed to the host by address; zero until the first registration fills them.
InternalTable g_internal;
HostEntry g_external[EXTERNAL_TABLE_SIZE];
PropertyRow g_properties[PROPERTY_TABLE_SIZE];
bool g_external_filled = false;

// Each registration fills the table again from the constant layout, as it does the property rows.
void FillInternalTable() { g_internal = INTERNAL; }

void FillExternalTable() {
    for (int n = 0; n < EXTERNAL_TABLE_SIZE; ++n) g_external[n] = ForwardingEntry(n);
}

void FillPropertyTable() {
    const HostEntry none = nullptr;
    const HostEntry state = AsEntry(&enumerator::GetState);
    const HostEntry not_implemented = AsEntry(&ReturnNotImplemented);
    const uintptr_t description = reinterpret_cast<uintptr_t>(DESCRIPTION);
    const uintptr_t wildcard = reinterpret_cast<uintptr_t>(WILDCARD);
    const PropertyRow rows[PROPERTY_TABLE_SIZE] = {
        {0x21A00082, 1, 4, 0x4, none, none},
        {0x20900083, description, sizeof DESCRIPTION, 0xC, none, none},
        {0x21600048, 0, 4, 0x4, none, none},
        {0x20900040, INPUT_STRING_OFFSET, 4, 0xB3, none, none},
        {0x20900044, OUTPUT_STRING_OFFSET, 4, 0x81, none, none},
        {0x20900041, OUTPUT_STRING_OFFSET, 4, 0x81, none, none},
        {0x20400052, 1, 4, 0x4, none, none},
        {0x23200053, 0, 4, 0x4, none, none},
        {0x20601000, 1, 4, 0x4, none, none},
        {0x20901001, wildcard, sizeof WILDCARD, 0xC, none, none},
        {0x20401002, 0, 0, 0, state, none},
        {0x20400045, 0, 0, 0, not_implemented, none},
        {0x20500045, 0, 0, 0, not_implemented, none},
        {0x20400054, 0, 0, 0, not_implemented, none},
        {0x20500055, 0, 0, 0, not_implemented, none},
        {0x23000056, 0, 0, 0x20, not_implemented, not_implemented},
        {0x21E01005, 0, 0, 0, not_implemented, none},
        {0x21E01006, 0, 0, 0, not_implemented, none},
        {0x21E01007, 0, 0, 0, not_implemented, none},
        {0x21B0004C, CODE_PAGE_UTF16, 4, 0x4, none, none},
    };
    for (int row = 0; row < PROPERTY_TABLE_SIZE; ++row) g_properties[row] = rows[row];
}

}  // namespace

Result RegisterObjPtr(HostRoot* root) {
    FillInternalTable();
    if (!g_external_filled) {
        FillExternalTable();
        g_external_filled = true;
    }
    FillPropertyTable();
    // The constants 0, 1, 67 and the last 0 are what the host expects of this class; their meaning
    // is the host's, and the mini host refuses any other value.
    Result result = RootRegisterInterface(
        root, IID_OBJPTR, PLUGIN_ID, 0, 1, 67, &g_internal, INTERNAL_TABLE_SIZE, g_external,
        EXTERNAL_TABLE_SIZE, g_properties, PROPERTY_TABLE_SIZE, ENUM_DATA_BLOCK_BYTES, 0);
    // A trace that cannot be made is lost; the refusal is answered all the same.
    if (result < 0) (void)CallHostTrace(KeptRoot(), TRACE_LEVEL_REGISTRATION, MSG_REGISTRATION_REFUSED, result);
    return result;
}

void RegisterResolverCreator(HostRoot* root) {
    // A refused creator is not noticed: the class is registered all the same. The zeros: as above.
    (void)RootRegisterCreator(root, LIBRARY_RESOLVER_TYPE, PLUGIN_ID, 0, 0, &resolver::Create);
}

}  // namespace plugin
