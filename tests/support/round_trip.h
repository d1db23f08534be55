// The round trip of a LibraryResolver: a name to its list (LookupByName), and that list back to
// its names (LookupByIdList), with every list and text that the host was handed freed here.
#pragma once

#include <cstdint>
#include <string>

#include "minihost/resolver_client.h"
#include "windows_emulated.h"

namespace testing_support {

// Both names of a list; the texts' host blocks are freed once read.
inline int32_t NamesOf(minihost::ResolverClient& resolver, const void* list, std::u16string* parsing_name,
                       std::u16string* display_name) {
    minihost::TextRecord parsing = {}, display = {};
    const int32_t result = resolver.LookupByIdList(list, &parsing, &display);
    *parsing_name = minihost::ResolverClient::TextOf(parsing);
    *display_name = minihost::ResolverClient::TextOf(display);
    resolver.FreeText(&parsing);
    resolver.FreeText(&display);
    return result;
}

struct Named {
    int32_t by_name;     // LookupByName's answer
    int32_t by_id_list;  // LookupByIdList's, of the list found (0 when none was asked)
    std::u16string parsing_name, display_name;
};

// LookupByName, then both names of the list it gave; the list is freed here.
inline Named RoundTrip(minihost::ResolverClient& resolver, const std::u16string& name) {
    Named named{0, 0, {}, {}};
    void* list = nullptr;
    named.by_name = resolver.LookupByName(name, &list);
    if (named.by_name != 0) return named;
    named.by_id_list = NamesOf(resolver, list, &named.parsing_name, &named.display_name);
    ILFree(static_cast<PIDLIST_ABSOLUTE>(list));
    return named;
}

}  // namespace testing_support
