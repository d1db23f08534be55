// The binary interface as the host framework defines it: its objects, tables and positions.
// Written from the host's side alone; nothing here comes from the plug-in's sources.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#if defined(_MSC_VER)
#define MINIHOST_CALL __cdecl
#define MINIHOST_SYSCALL __stdcall
#else
#define MINIHOST_CALL __attribute__((cdecl))
#define MINIHOST_SYSCALL __attribute__((stdcall))
#endif

namespace minihost {

using Entry = void(MINIHOST_CALL*)();
using Table = const Entry*;

// Word 0: RootMethods, called with the root. Word 1: SystemTable, called with &word 1.
struct RootObject {
    Table root_methods;
    Table system_table;
};

// The header of every object: methods, SystemTable, the host's own word; data follows.
struct ObjectHeader {
    Table methods;
    Table system_table;
    uint32_t host_word;
};
static_assert(sizeof(RootObject) == 8, "two words");
static_assert(sizeof(ObjectHeader) == 12, "three words");

// The host's own record of a UTF-16 text, which StringAssign fills.
struct TextRecord {
    char16_t* data;
    uint32_t count;
    uint32_t capacity;
};
static_assert(sizeof(TextRecord) == 12, "three words");

// One row of a class's property table.
struct PropertyRow {
    uint32_t id;
    uint32_t value;
    uint32_t size;
    uint32_t flags;
    Entry getter;
    Entry setter;
};
static_assert(sizeof(PropertyRow) == 24, "six words");

constexpr int ROOT_METHOD_COUNT = 64;
constexpr int ROOT_REGISTER_INTERFACE = 0;
constexpr int ROOT_RESOLVE_FUNCTION = 14;
constexpr int ROOT_REGISTER_CREATOR = 49;

constexpr int SYSTEM_TABLE_COUNT = 82;
constexpr int SYS_CLOSE_OBJECT = 23;
constexpr int SYS_CREATE_OBJECT = 45;
constexpr int SYS_MEM_ALLOC = 52;
constexpr int SYS_MEM_REALLOC = 53;
constexpr int SYS_MEM_FREE = 54;

constexpr int STRING_METHOD_COUNT = 24;
constexpr int STR_GET_TEXT = 2;
constexpr int STR_SET_TEXT = 5;
constexpr int STR_GET_LENGTH = 9;
constexpr int STR_SET_CODE_PAGE = 12;
constexpr int STR_CLEAR_TEXT = 19;

constexpr int32_t STRING_TYPE = 100;
constexpr uint32_t CP_UTF16LE = 1200;

// The fixed arguments of the calls a plug-in makes, as the interface defines them.
constexpr uint32_t LOAD_REASON = 100;
constexpr int32_t OBJPTR_INTERFACE = 11;
constexpr int32_t PLUGIN_ID = 4016;
constexpr int32_t OBJPTR_INTERNAL_COUNT = 12;
constexpr int32_t OBJPTR_EXTERNAL_COUNT = 10;
constexpr int32_t OBJPTR_PROPERTY_COUNT = 20;
constexpr int32_t OBJPTR_DATA_SIZE = 40;
constexpr int32_t RESOLVER_TYPE = 16632;
constexpr uint32_t ANY_LENGTH = 0xFFFF;           // the length limit of the string calls
constexpr uint32_t INPUT_BUFFER_BYTES = 520;      // GetText's buffer: 260 units
constexpr uint32_t GET_TEXT_FLAGS = 0x10000;

// Function ids for ResolveFunction.
struct FunctionId {
    uint32_t a, b, c;
};
constexpr FunctionId FN_HOST_TRACE = {1, 0x5EC5256Cu, 2};
constexpr FunctionId FN_STRING_ASSIGN = {0x26, 0x0A02700Bu, 0};

// The host's own result codes.
constexpr int32_t HOST_OK = 0;
constexpr int32_t HOST_E_UNUSED = static_cast<int32_t>(0x8000F001u);   // a position with no service
constexpr int32_t HOST_E_NO_MEMORY = static_cast<int32_t>(0x8000F002u);
constexpr int32_t HOST_E_BAD_BLOCK = static_cast<int32_t>(0x8000F003u);
constexpr int32_t HOST_E_BAD_TYPE = static_cast<int32_t>(0x8000F004u);
constexpr int32_t HOST_E_FAILED = static_cast<int32_t>(0x8000F005u);
constexpr int32_t HOST_E_PROTOCOL = static_cast<int32_t>(0x8000F006u);  // a call that broke the interface

using CreatorFn = void*(MINIHOST_CALL*)(void* unused, ObjectHeader* owner, int32_t type_id);
using ImageEntryFn = int(MINIHOST_SYSCALL*)(void* module_or_root, uint32_t reason, void* reserved);

}  // namespace minihost
