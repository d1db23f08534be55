// Creates and drives a LibraryResolver as the host framework does: through the creator that the
// plug-in registered, the object's primary table, and its LibraryLookup interface at +76.
#pragma once

#include <cstdint>
#include <string>

#include "host.h"

namespace minihost {

constexpr uint32_t RESOLVER_LOOKUP_OFFSET = 76;
constexpr uint32_t RESOLVER_SYSTEM_TABLE_OFFSET = 80;

constexpr int RESOLVER_ENSURE_MANAGER = 1;
constexpr int RESOLVER_DISPOSE = 4;
constexpr int RESOLVER_DESTRUCT = 8;

class ResolverClient {
public:
    ResolverClient(Host& host, const CreatorRegistration& creator);
    ~ResolverClient();  // disposes the object if it still lives
    ResolverClient(const ResolverClient&) = delete;
    ResolverClient& operator=(const ResolverClient&) = delete;

    // Calls the creator with the host's root as owner; on success puts the host's SystemTable in
    // the word at +80 unless told not to. False when the creator gave nothing.
    bool Create(int32_t type_id = RESOLVER_TYPE, bool host_system_table = true);
    // Puts the host's SystemTable in the word at +80, as the host does after creating the object.
    void InstallHostSystemTable();

    // Primary-table positions 0 to 7, called with the object (and two extra words that fixed
    // positions must ignore).
    int32_t CallPrimary(int position);
    int32_t EnsureManager() { return CallPrimary(RESOLVER_ENSURE_MANAGER); }
    int32_t Dispose();
    // Position 8, Destruct, as a deleting destructor of the host calls it: gives what the entry
    // answered (the object's address, for the caller to free). The client then forgets the object;
    // its block is the caller's.
    void* Destruct(int32_t flag);

    // LibraryLookup: the list is the shell's; the texts land in host records whose blocks the
    // caller frees with FreeText.
    int32_t LookupByName(const std::u16string& name, void** id_list);
    int32_t LookupByIdList(const void* id_list, TextRecord* parsing_name, TextRecord* display_name);
    static std::u16string TextOf(const TextRecord& record);
    void FreeText(TextRecord* record);

    unsigned char* Object() const { return object_; }
    void* Lookup() const { return object_ + RESOLVER_LOOKUP_OFFSET; }

private:
    Host& host_;
    CreatorRegistration creator_;
    unsigned char* object_ = nullptr;
};

}  // namespace minihost
