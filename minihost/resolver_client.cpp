#include "resolver_client.h"

#include <cstring>

namespace minihost {
namespace {

using PrimaryCall = int32_t(MINIHOST_CALL*)(void*, uint32_t, uint32_t);
using ByNameCall = int32_t(MINIHOST_CALL*)(void*, const char16_t*, void**);
using ByIdListCall = int32_t(MINIHOST_CALL*)(void*, const void*, TextRecord*, TextRecord*);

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
    void* made = creator_.creator(nullptr, reinterpret_cast<ObjectHeader*>(host_.Root()), type_id);
    if (made == nullptr) return false;
    object_ = static_cast<unsigned char*>(made);
    if (host_system_table) {
        const Table table = host_.SystemTable();
        std::memcpy(object_ + RESOLVER_SYSTEM_TABLE_OFFSET, &table, sizeof table);
    }
    return true;
}

int32_t ResolverClient::CallPrimary(int position) {
    return reinterpret_cast<PrimaryCall>(TableAt(object_)[position])(object_, 0x11111111u, 0x22222222u);
}

int32_t ResolverClient::Dispose() {
    const int32_t result = CallPrimary(RESOLVER_DISPOSE);
    object_ = nullptr;
    return result;
}

int32_t ResolverClient::LookupByName(const std::u16string& name, void** id_list) {
    void* lookup = Lookup();
    return reinterpret_cast<ByNameCall>(TableAt(object_ + RESOLVER_LOOKUP_OFFSET)[0])(lookup, name.c_str(),
                                                                                       id_list);
}

int32_t ResolverClient::LookupByIdList(const void* id_list, TextRecord* parsing_name,
                                       TextRecord* display_name) {
    void* lookup = Lookup();
    return reinterpret_cast<ByIdListCall>(TableAt(object_ + RESOLVER_LOOKUP_OFFSET)[1])(
        lookup, id_list, parsing_name, display_name);
}

std::u16string ResolverClient::TextOf(const TextRecord& record) {
    if (record.data == nullptr) return std::u16string();
    return std::u16string(record.data, record.count);
}

void ResolverClient::FreeText(TextRecord* record) {
    if (record->data != nullptr) host_.GetHeap().Free(record->data);
    *record = TextRecord{nullptr, 0, 0};
}

}  // namespace minihost
