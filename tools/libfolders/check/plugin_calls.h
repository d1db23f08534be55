// The plug-in driven through the tables it registered, as the host framework drives it: one
// enumerator walked from construction to destruction, and the resolver's two lookups. The
// commands print these answers; `check` compares them with the shell's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minihost/host.h"
#include "minihost/plugin_answers.h"
#include "minihost/resolver_client.h"
#include "owned.h"

namespace libfolders {

// The Libraries folder's own GUID, handed out by the resolver for that folder: as the
// enumerator's input it selects every library, and `list` with no name uses it.
constexpr const char16_t* LIBRARIES_GUID_TEXT = minihost::answers::LIBRARIES_GUID;
constexpr const char16_t* LIST_DEFAULT_INPUT = LIBRARIES_GUID_TEXT;

// One enumerator's answer: every path that Next handed out, and the step that failed (empty when
// InitDone answered 0 and Next ended the list) with its result; a positive InitDone counts too.
struct Listing {
    std::vector<std::u16string> folders;
    std::string failed_step;
    int32_t result = 0;
};
Listing ListThrough(minihost::Host& host, const std::u16string& input);

// LookupByName: the result and, on success, the list the caller now owns.
struct Lookup {
    int32_t result = 0;
    IdList id_list;
};
Lookup LookupThrough(minihost::ResolverClient& resolver, const std::u16string& name);

// LookupByIdList: the result and, on success, both names.
struct Names {
    int32_t result = 0;
    std::u16string parsing;
    std::u16string display;
};
Names NamesThrough(minihost::ResolverClient& resolver, const ITEMIDLIST* id_list);

}  // namespace libfolders
