// The host's operations, one typed call each, through the table layouts of host_interface.h.
// Everything outside src/host/ calls these. Every result is to be looked at: a caller that does not
// look writes so, with (void) and why.
#pragma once

#include "host_interface.h"

namespace plugin {

namespace detail {
// Word 0 of a StringObject holds the string methods' table.
inline const StringMethods& Strings(HostObject* string) {
    return *reinterpret_cast<const StringMethods*>(string->methods);
}
}  // namespace detail

// ---- RootMethods, called with the root ----

[[nodiscard]] inline Result RootRegisterInterface(HostRoot* root, int32_t iid, int32_t plugin_id, int32_t a, int32_t b,
                                    int32_t c, const void* internal_table, int32_t internal_count,
                                    const void* external_table, int32_t external_count, const void* property_table,
                                    int32_t property_count, int32_t data_size, int32_t d) {
    return root->root_methods->register_interface(root, iid, plugin_id, a, b, c, internal_table, internal_count,
                                                  external_table, external_count, property_table, property_count,
                                                  data_size, d);
}

// Leaves *function as the host left it.
[[nodiscard]] inline Result RootResolveFunction(HostRoot* root, void** function, FunctionIds ids) {
    return root->root_methods->resolve_function(root, function, ids.id1, ids.id2, ids.id3);
}

[[nodiscard]] inline Result RootRegisterCreator(HostRoot* root, int32_t type_id, int32_t plugin_id, int32_t a, int32_t b,
                                  CreatorFn creator) {
    return root->root_methods->register_creator(root, type_id, plugin_id, a, b, creator);
}

// ---- SystemTable, called with the address of the word that holds it ----

[[nodiscard]] inline Result SystemCloseObject(SystemTableWord* word) { return (*word)->close_object(word); }

[[nodiscard]] inline Result SystemCreateObject(SystemTableWord* word, HostObject** handle, int32_t type, int32_t a, int32_t b) {
    return (*word)->create_object(word, handle, type, a, b);
}

[[nodiscard]] inline Result SystemMemAlloc(SystemTableWord* word, void** block, uint32_t bytes) {
    return (*word)->mem_alloc(word, block, bytes);
}

[[nodiscard]] inline Result SystemMemRealloc(SystemTableWord* word, void** block, void* old_block, uint32_t bytes) {
    return (*word)->mem_realloc(word, block, old_block, bytes);
}

[[nodiscard]] inline Result SystemMemFree(SystemTableWord* word, void* block) { return (*word)->mem_free(word, block); }

// ---- StringObject, called with the string object ----

[[nodiscard]] inline Result StringGetText(HostObject* string, uint32_t* length, uint32_t limit, void* buffer,
                            uint32_t buffer_bytes, uint32_t code_page, uint32_t flags) {
    return detail::Strings(string).get_text(string, length, limit, buffer, buffer_bytes, code_page, flags);
}

[[nodiscard]] inline Result StringSetText(HostObject* string, uint32_t* length, const void* text, uint32_t bytes,
                            uint32_t code_page, uint32_t limit) {
    return detail::Strings(string).set_text(string, length, text, bytes, code_page, limit);
}

[[nodiscard]] inline Result StringGetLength(HostObject* string, uint32_t* length) {
    return detail::Strings(string).get_length(string, length);
}

[[nodiscard]] inline Result StringSetCodePage(HostObject* string, uint32_t code_page) {
    return detail::Strings(string).set_code_page(string, code_page);
}

[[nodiscard]] inline Result StringClearText(HostObject* string, uint32_t limit, uint32_t flags) {
    return detail::Strings(string).clear_text(string, limit, flags);
}

}  // namespace plugin
