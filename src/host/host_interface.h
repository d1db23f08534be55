// The host framework's objects and operations as the plug-in calls them. Every table is an
// array of entries called by position; each position and signature is written once, here.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "result_codes.h"
#include "win32.h"

namespace plugin {

// One cell of a table of entries. Cells are cast to their real signature at the call.
using HostEntry = void(HOSTCALL*)();

template <typename Fn>
inline HostEntry AsEntry(Fn fn) {
    return reinterpret_cast<HostEntry>(fn);
}

// The root object the host hands to the entry point.
struct HostRoot {
    const HostEntry* root_methods;  // word 0: called with the root
    const HostEntry* system_table;  // word 1: called with the address of this word
};

// Every object the host creates or allocates for the plug-in starts with this header.
struct HostObject {
    const HostEntry* methods;       // word 0: called with the object
    const HostEntry* system_table;  // word 1: called with the address of this word
    uint32_t host_word;             // word 2: the host's own
};

// A SystemTable is always called with the address of the word that holds it.
using SystemTableWord = const HostEntry*;

static_assert(sizeof(HostEntry) == 4, "table cells are 32-bit words");
static_assert(offsetof(HostRoot, system_table) == 4, "root word 1 is the SystemTable");
static_assert(sizeof(HostObject) == 12, "the object header is three words");
static_assert(offsetof(HostObject, system_table) == 4, "object word 1 is the SystemTable");

// RootMethods positions.
constexpr int ROOT_REGISTER_INTERFACE = 0;
constexpr int ROOT_RESOLVE_FUNCTION = 14;
constexpr int ROOT_REGISTER_CREATOR = 49;

// SystemTable positions.
constexpr int SYSTEM_CLOSE_OBJECT = 23;
constexpr int SYSTEM_CREATE_OBJECT = 45;
constexpr int SYSTEM_MEM_ALLOC = 52;
constexpr int SYSTEM_MEM_REALLOC = 53;
constexpr int SYSTEM_MEM_FREE = 54;

// StringObject positions and the host's identifiers for it.
constexpr int STRING_GET_TEXT = 2;
constexpr int STRING_SET_TEXT = 5;
constexpr int STRING_GET_LENGTH = 9;
constexpr int STRING_SET_CODE_PAGE = 12;
constexpr int STRING_CLEAR_TEXT = 19;
constexpr int32_t STRING_OBJECT_TYPE = 100;
constexpr uint32_t CODE_PAGE_UTF16 = 1200;

// Creator of a custom object type: (an argument not read, the owner whose SystemTable serves, type).
using CreatorFn = void*(HOSTCALL*)(void* unused, HostObject* owner, int32_t type_id);

using RegisterInterfaceFn = Result(HOSTCALL*)(HostRoot* root, int32_t iid, int32_t plugin_id,
                                              int32_t, int32_t, int32_t,
                                              const void* internal_table, int32_t internal_count,
                                              const void* external_table, int32_t external_count,
                                              const void* property_table, int32_t property_count,
                                              int32_t data_size, int32_t);
using ResolveFunctionFn = Result(HOSTCALL*)(HostRoot* root, void** function, uint32_t id1,
                                            uint32_t id2, uint32_t id3);
using RegisterCreatorFn = Result(HOSTCALL*)(HostRoot* root, int32_t type_id, int32_t plugin_id,
                                            int32_t, int32_t, CreatorFn creator);

using CloseObjectFn = Result(HOSTCALL*)(SystemTableWord* self);
using CreateObjectFn = Result(HOSTCALL*)(SystemTableWord* self, HostObject** handle, int32_t type,
                                         int32_t, int32_t);
using MemAllocFn = Result(HOSTCALL*)(SystemTableWord* self, void** block, uint32_t bytes);
using MemReallocFn = Result(HOSTCALL*)(SystemTableWord* self, void** block, void* old_block,
                                       uint32_t bytes);
using MemFreeFn = Result(HOSTCALL*)(SystemTableWord* self, void* block);

using GetTextFn = Result(HOSTCALL*)(HostObject* string, uint32_t* length, uint32_t, void* buffer,
                                    uint32_t buffer_bytes, uint32_t code_page, uint32_t flags);
using SetTextFn = Result(HOSTCALL*)(HostObject* string, uint32_t* length, const void* text,
                                    uint32_t bytes, uint32_t code_page, uint32_t);
using GetLengthFn = Result(HOSTCALL*)(HostObject* string, uint32_t* length);
using SetCodePageFn = Result(HOSTCALL*)(HostObject* string, uint32_t code_page);
using ClearTextFn = Result(HOSTCALL*)(HostObject* string, uint32_t, uint32_t);

// Functions found through RootMethods::ResolveFunction.
using HostTraceFn = Result(HOSTCALL*)(HostRoot* root, int32_t level, const char* format,
                                      va_list args);
using StringAssignFn = Result(HOSTCALL*)(void* wide_text, uint32_t, uint32_t, const WCHAR* text,
                                         uint32_t, uint32_t code_page);

struct FunctionIds {
    uint32_t id1, id2, id3;
};
constexpr FunctionIds HOST_TRACE_IDS = {1, 0x5EC5256Cu, 2};
constexpr FunctionIds STRING_ASSIGN_IDS = {0x26, 0x0A02700Bu, 0};

}  // namespace plugin
