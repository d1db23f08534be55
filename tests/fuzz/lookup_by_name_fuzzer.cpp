// Any text through LookupByName on the built-in profile. A list it finds must name a library or
// known folder, and a library's parsing name must lead back to the same list.
//
// Input: the name in UTF-16LE.
#include <cstdint>
#include <string>

#include "fuzz_host.h"
#include "minihost/resolver_client.h"
#include "support/result_codes.h"
#include "windows_emulated.h"

namespace {

using fuzzing::Require;

using testing_support::ERR_NOT_FOUND;

// Names the list and looks the parsing name up again: the same list must come back.
void CheckRoundTrip(minihost::ResolverClient& resolver, PCIDLIST_ABSOLUTE list) {
    Require(ILGetSize(list) >= 2, "the list is no IDList");
    minihost::TextRecord parsing = {}, display = {};
    const int32_t named = resolver.LookupByIdList(list, &parsing, &display);
    Require(named == 0 || named == ERR_NOT_FOUND, "LookupByIdList answered another code");
    if (named == 0) {
        Require(parsing.count > 0 && display.count > 0, "a library named with an empty name");
        const std::u16string parsing_name = minihost::ResolverClient::TextOf(parsing);
        void* again = nullptr;
        Require(resolver.LookupByName(parsing_name, &again) == 0, "the parsing name leads nowhere");
        Require(ILIsEqual(static_cast<PCIDLIST_ABSOLUTE>(again), list) != 0, "the parsing name leads elsewhere");
        ILFree(static_cast<PIDLIST_ABSOLUTE>(again));
    } else {
        Require(parsing.data == nullptr && display.data == nullptr, "a failed naming wrote its outputs");
    }
    resolver.FreeText(&parsing);
    resolver.FreeText(&display);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Bytes bytes(data, size);
    const std::u16string name = bytes.RestAsText();
    minihost::Host& host = fuzzing::FuzzHost();
    {
        minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
        Require(resolver.Create(), "the resolver cannot be made");
        static int untouched_marker;
        void* const marker = &untouched_marker;
        void* list = marker;
        const int32_t found = resolver.LookupByName(name, &list);
        if (found == 0) {
            Require(list != nullptr && list != marker, "found, but no list");
            CheckRoundTrip(resolver, static_cast<PCIDLIST_ABSOLUTE>(list));
            ILFree(static_cast<PIDLIST_ABSOLUTE>(list));
        } else {
            Require(found == ERR_NOT_FOUND, "LookupByName answered another code");
            // A GUID text is the shell's to answer, which clears the output; a name leaves it.
            Require(list == marker || list == nullptr, "a failed lookup wrote a list");
        }
        Require(resolver.Dispose() == 0, "Dispose failed");
    }
    Require(host.Traces().Count() == 0, "a trace without a failure");
    fuzzing::RequireBooksBalanced();
    return 0;
}
