// The host's operations, one typed function each: the only place where a table position meets the
// signature of the entry found there. Everything outside src/host/ calls these.
#pragma once

#include "host_interface.h"

namespace plugin {

namespace detail {
template <typename Fn>
inline Fn EntryAt(const HostEntry* table, int position) {
    return reinterpret_cast<Fn>(table[position]);
}
}  // namespace detail

// ---- RootMethods, called with the root ----

inline Result RootRegisterInterface(HostRoot* root, int32_t iid, int32_t plugin_id, int32_t a, int32_t b,
                                    int32_t c, const void* internal_table, int32_t internal_count,
                                    const void* external_table, int32_t external_count, const void* property_table,
                                    int32_t property_count, int32_t data_size, int32_t d) {
    return detail::EntryAt<RegisterInterfaceFn>(root->root_methods, ROOT_REGISTER_INTERFACE)(
        root, iid, plugin_id, a, b, c, internal_table, internal_count, external_table, external_count,
        property_table, property_count, data_size, d);
}

// Leaves *function as the host left it.
inline Result RootResolveFunction(HostRoot* root, void** function, FunctionIds ids) {
    return detail::EntryAt<ResolveFunctionFn>(root->root_methods, ROOT_RESOLVE_FUNCTION)(root, function, ids.id1,
                                                                                         ids.id2, ids.id3);
}

inline Result RootRegisterCreator(HostRoot* root, int32_t type_id, int32_t plugin_id, int32_t a, int32_t b,
                                  CreatorFn creator) {
    return detail::EntryAt<RegisterCreatorFn>(root->root_methods, ROOT_REGISTER_CREATOR)(root, type_id, plugin_id,
                                                                                         a, b, creator);
}

// ---- SystemTable, called with the address of the word that holds it ----

inline Result SystemCloseObject(SystemTableWord* word) {
    return detail::EntryAt<CloseObjectFn>(*word, SYSTEM_CLOSE_OBJECT)(word);
}

inline Result SystemCreateObject(SystemTableWord* word, HostObject** handle, int32_t type, int32_t a, int32_t b) {
    return detail::EntryAt<CreateObjectFn>(*word, SYSTEM_CREATE_OBJECT)(word, handle, type, a, b);
}

inline Result SystemMemAlloc(SystemTableWord* word, void** block, uint32_t bytes) {
    return detail::EntryAt<MemAllocFn>(*word, SYSTEM_MEM_ALLOC)(word, block, bytes);
}

inline Result SystemMemRealloc(SystemTableWord* word, void** block, void* old_block, uint32_t bytes) {
    return detail::EntryAt<MemReallocFn>(*word, SYSTEM_MEM_REALLOC)(word, block, old_block, bytes);
}

inline Result SystemMemFree(SystemTableWord* word, void* block) {
    return detail::EntryAt<MemFreeFn>(*word, SYSTEM_MEM_FREE)(word, block);
}

// ---- StringObject, called with the string object ----

inline Result StringGetText(HostObject* string, uint32_t* length, uint32_t limit, void* buffer,
                            uint32_t buffer_bytes, uint32_t code_page, uint32_t flags) {
    return detail::EntryAt<GetTextFn>(string->methods, STRING_GET_TEXT)(string, length, limit, buffer, buffer_bytes,
                                                                        code_page, flags);
}

inline Result StringSetText(HostObject* string, uint32_t* length, const void* text, uint32_t bytes,
                            uint32_t code_page, uint32_t limit) {
    return detail::EntryAt<SetTextFn>(string->methods, STRING_SET_TEXT)(string, length, text, bytes, code_page,
                                                                        limit);
}

inline Result StringGetLength(HostObject* string, uint32_t* length) {
    return detail::EntryAt<GetLengthFn>(string->methods, STRING_GET_LENGTH)(string, length);
}

inline Result StringSetCodePage(HostObject* string, uint32_t code_page) {
    return detail::EntryAt<SetCodePageFn>(string->methods, STRING_SET_CODE_PAGE)(string, code_page);
}

inline Result StringClearText(HostObject* string, uint32_t limit, uint32_t flags) {
    return detail::EntryAt<ClearTextFn>(string->methods, STRING_CLEAR_TEXT)(string, limit, flags);
}

}  // namespace plugin
