/*
 * Drives one plug-in object through raw function tables, with no C++ class for the object itself.
 * Create stores the address the creator gave; later calls read a table pointer out of the object's
 * memory and go through the host's CallPlugin with a label. Create must succeed before any method
 * that calls the object, because those do not check for null. Dispose and Destruct both end the
 * client's hold, so the destructor then has nothing left to do.
 */
#include "resolver_client.h"

#include <cstring>

namespace minihost {
namespace {

// Copying the bytes reads the table pointer without treating the raw memory as a typed object.
Table TableAt(const unsigned char* word) {
    Table table = nullptr;
    std::memcpy(&table, word, sizeof table);
    return table;
}

}  // namespace

ResolverClient::ResolverClient(Host& host, const CreatorRegistration& creator)
    : host_(host), creator_(creator) {}

ResolverClient::~ResolverClient() {
    if (object_ != nullptr) Dispose();
}

bool ResolverClient::Create(int32_t type_id, bool host_system_table) {
    void* made = host_.CallPlugin<void*>("resolver creator", reinterpret_cast<Entry>(creator_.creator), nullptr,
                                         reinterpret_cast<ObjectHeader*>(host_.Root()), type_id);
    if (made == nullptr) return false;
    object_ = static_cast<unsigned char*>(made);
    if (host_system_table) InstallHostSystemTable();
    return true;
}

void ResolverClient::InstallHostSystemTable() {
    const Table table = host_.SystemTable();
    std::memcpy(object_ + RESOLVER_SYSTEM_TABLE_OFFSET, &table, sizeof table);
    // Dispose and Destruct hand this same address to ForgetSystemWord, so the two calls must keep
    // using one offset.
    host_.AdoptSystemWord(object_ + RESOLVER_SYSTEM_TABLE_OFFSET);
}

int32_t ResolverClient::CallPrimary(int position) {
    static const char* const names[] = {"resolver primary 0", "resolver primary 1 (EnsureManager)",
                                        "resolver primary 2", "resolver primary 3",
                                        "resolver primary 4 (Dispose)", "resolver primary 5",
                                        "resolver primary 6", "resolver primary 7"};
    // The name is only a label; the position selects the entry, so 4 calls the fifth pointer of
    // the table.
    const char* name = position >= 0 && position < 8 ? names[position] : "resolver primary";
    return host_.CallPlugin(name, TableAt(object_)[position], object_, 0x11111111u, 0x22222222u);
}

int32_t ResolverClient::Dispose() {
    unsigned char* object = object_;
    const int32_t result = CallPrimary(RESOLVER_DISPOSE);
    // The word stays adopted while the plug-in's entry runs. object_ is cleared only afterwards,
    // since CallPrimary reads it, and whatever the result was.
    host_.ForgetSystemWord(object + RESOLVER_SYSTEM_TABLE_OFFSET);
    object_ = nullptr;
    return result;
}

void* ResolverClient::Destruct(int32_t flag) {
    unsigned char* object = object_;
    void* answer = host_.CallPlugin<void*>("resolver primary 8 (Destruct)", TableAt(object)[RESOLVER_DESTRUCT], object,
                                           flag);
    host_.ForgetSystemWord(object + RESOLVER_SYSTEM_TABLE_OFFSET);
    object_ = nullptr;
    return answer;
}

int32_t ResolverClient::LookupByName(const std::u16string& name, void** id_list) {
    // The entry receives the interface's address, object plus 76, not the start of the object.
    return host_.CallPlugin("LibraryLookup 0 (LookupByName)", TableAt(object_ + RESOLVER_LOOKUP_OFFSET)[0],
                            Lookup(), name.c_str(), id_list);
}

int32_t ResolverClient::LookupByIdList(const void* id_list, TextRecord* parsing_name,
                                       TextRecord* display_name) {
    return host_.CallPlugin("LibraryLookup 1 (LookupByIdList)", TableAt(object_ + RESOLVER_LOOKUP_OFFSET)[1],
                            Lookup(), id_list, parsing_name, display_name);
}

std::u16string ResolverClient::TextOf(const TextRecord& record) {
    if (record.data == nullptr) return std::u16string();
    // The count sets the length, so zero units inside the text are kept.
    return std::u16string(record.data, record.count);
}

void ResolverClient::FreeText(TextRecord* record) {
    // The record is emptied afterwards, so freeing it a second time does nothing.
    if (record->data != nullptr) host_.GetHeap().Free(record->data);
    *record = TextRecord{nullptr, 0, 0};
}

}  // namespace minihost
