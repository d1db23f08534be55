// The host framework's objects and operations as the plug-in calls them. Every table is an
// array of entries called by position; each position and signature is written once, here, as one
// typed cell of the table's layout.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "result_codes.h"
#include "win32.h"

namespace plugin {

// One cell of a table of entries, or a cell whose signature the plug-in does not need.
using HostEntry = void(HOSTCALL*)();

template <typename Fn>
inline HostEntry AsEntry(Fn fn) {
    return reinterpret_cast<HostEntry>(fn);
}

struct RootMethods;
struct SystemTable;

// A SystemTable is always called with the address of the word that holds it.
using SystemTableWord = const SystemTable*;

// The root object the host hands to the entry point.
struct HostRoot {
    const RootMethods* root_methods;  // word 0: called with the root
    SystemTableWord system_table;     // word 1: called with the address of this word
};

// Every object the host creates or allocates for the plug-in starts with this header. Word 0's
// table depends on the kind of object (StringMethods for a StringObject).
struct HostObject {
    const HostEntry* methods;      // word 0: called with the object
    SystemTableWord system_table;  // word 1: called with the address of this word
    uint32_t host_word;            // word 2: the host's own
};

static_assert(sizeof(HostEntry) == 4, "table cells are 32-bit words");
static_assert(offsetof(HostRoot, system_table) == 4, "root word 1 is the SystemTable");
static_assert(sizeof(HostObject) == 12, "the object header is three words");
static_assert(offsetof(HostObject, system_table) == 4, "object word 1 is the SystemTable");

// Creator of a custom object type: (an argument not read, the owner whose SystemTable serves, type).
using CreatorFn = void*(HOSTCALL*)(void* unused, HostObject* owner, int32_t type_id);

// The host's tables as they lie in memory: each operation is declared once, as a typed cell at its
// position; the cells the plug-in never calls are gaps. The asserts pin every position.
constexpr size_t CELL = sizeof(HostEntry);

struct RootMethods {
    Result(HOSTCALL* register_interface)(HostRoot* root, int32_t iid, int32_t plugin_id, int32_t, int32_t,
                                         int32_t, const void* internal_table, int32_t internal_count,
                                         const void* external_table, int32_t external_count,
                                         const void* property_table, int32_t property_count, int32_t data_size,
                                         int32_t);
    HostEntry gap_1_13[13];
    // Leaves *function as it was when the host has no such function.
    Result(HOSTCALL* resolve_function)(HostRoot* root, void** function, uint32_t id1, uint32_t id2, uint32_t id3);
    HostEntry gap_15_48[34];
    Result(HOSTCALL* register_creator)(HostRoot* root, int32_t type_id, int32_t plugin_id, int32_t, int32_t,
                                       CreatorFn creator);
};
static_assert(offsetof(RootMethods, register_interface) == 0 * CELL &&
                  offsetof(RootMethods, resolve_function) == 14 * CELL &&
                  offsetof(RootMethods, register_creator) == 49 * CELL,
              "RegisterInterface 0, ResolveFunction 14, RegisterCreator 49");

struct SystemTable {
    HostEntry gap_0_22[23];
    Result(HOSTCALL* close_object)(SystemTableWord* self);
    HostEntry gap_24_44[21];
    Result(HOSTCALL* create_object)(SystemTableWord* self, HostObject** handle, int32_t type, int32_t, int32_t);
    HostEntry gap_46_51[6];
    Result(HOSTCALL* mem_alloc)(SystemTableWord* self, void** block, uint32_t bytes);
    Result(HOSTCALL* mem_realloc)(SystemTableWord* self, void** block, void* old_block, uint32_t bytes);
    Result(HOSTCALL* mem_free)(SystemTableWord* self, void* block);
};
static_assert(offsetof(SystemTable, close_object) == 23 * CELL && offsetof(SystemTable, create_object) == 45 * CELL &&
                  offsetof(SystemTable, mem_alloc) == 52 * CELL && offsetof(SystemTable, mem_realloc) == 53 * CELL &&
                  offsetof(SystemTable, mem_free) == 54 * CELL,
              "CloseObject 23, CreateObject 45, MemAlloc 52, MemRealloc 53, MemFree 54");

// The method table of a StringObject (host object type 100), called with the string object.
struct StringMethods {
    HostEntry gap_0_1[2];
    Result(HOSTCALL* get_text)(HostObject* string, uint32_t* length, uint32_t, void* buffer, uint32_t buffer_bytes,
                               uint32_t code_page, uint32_t flags);
    HostEntry gap_3_4[2];
    Result(HOSTCALL* set_text)(HostObject* string, uint32_t* length, const void* text, uint32_t bytes,
                               uint32_t code_page, uint32_t);
    HostEntry gap_6_8[3];
    Result(HOSTCALL* get_length)(HostObject* string, uint32_t* length);
    HostEntry gap_10_11[2];
    Result(HOSTCALL* set_code_page)(HostObject* string, uint32_t code_page);
    HostEntry gap_13_18[6];
    Result(HOSTCALL* clear_text)(HostObject* string, uint32_t, uint32_t);
};
static_assert(offsetof(StringMethods, get_text) == 2 * CELL && offsetof(StringMethods, set_text) == 5 * CELL &&
                  offsetof(StringMethods, get_length) == 9 * CELL &&
                  offsetof(StringMethods, set_code_page) == 12 * CELL &&
                  offsetof(StringMethods, clear_text) == 19 * CELL,
              "GetText 2, SetText 5, GetLength 9, SetCodePage 12, ClearText 19");

constexpr int32_t STRING_OBJECT_TYPE = 100;
constexpr uint32_t CODE_PAGE_UTF16 = 1200;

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
