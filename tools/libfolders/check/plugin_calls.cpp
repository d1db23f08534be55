/*
 * Puts requests to the plug-in through the mini host's clients and packs each answer into a struct
 * that owns its data. A listing runs through create, Init, input, InitDone and Next in that order
 * and stops at the first step that fails. The two lookups are single calls whose raw results are
 * taken over or copied before returning.
 */
#include "plugin_calls.h"

#include "minihost/objptr_client.h"
#include "result_names.h"

namespace libfolders {

Listing ListThrough(minihost::Host& host, const std::u16string& input) {
    Listing listing;
    const std::vector<minihost::InterfaceRegistration> registrations = host.InterfaceRegistrations();
    if (registrations.empty()) {
        listing.failed_step = "the class registration";
        listing.result = minihost::HOST_E_FAILED;
        return listing;
    }
    minihost::ObjPtrClient enumerator(host, registrations.back());
    int32_t result = enumerator.Create();
    if (result < 0) {
        listing.failed_step = "construction";
        listing.result = result;
        return listing;
    }
    if ((result = enumerator.Init()) < 0) {
        listing.failed_step = "Init";
        listing.result = result;
        return listing;
    }
    enumerator.SetInput(input);
    // A positive answer is no failure, but it is not the 0 of a collection either.
    if ((result = enumerator.InitDone()) != 0) {
        listing.failed_step = "InitDone";
    } else {
        // NextAll reports through result how the walk ended. ERR_END_OF_LIST is the normal end and
        // becomes 0 below; with another result, the folders it returned stay beside the failed
        // step.
        listing.folders = enumerator.NextAll(&result);
        if (result != ERR_END_OF_LIST) listing.failed_step = "Next";
    }
    listing.result = listing.failed_step.empty() ? 0 : result;
    enumerator.Close();
    return listing;
}

Lookup LookupThrough(minihost::ResolverClient& resolver, const std::u16string& name) {
    Lookup lookup;
    void* id_list = nullptr;
    lookup.result = resolver.LookupByName(name, &id_list);
    // The Lookup takes ownership here, so ILFree runs on the list when it goes away.
    if (lookup.result >= 0) *lookup.id_list.Out() = static_cast<ITEMIDLIST*>(id_list);
    return lookup;
}

Names NamesThrough(minihost::ResolverClient& resolver, const ITEMIDLIST* id_list) {
    Names names;
    minihost::TextRecord parsing = {}, display = {};
    names.result = resolver.LookupByIdList(id_list, &parsing, &display);
    if (names.result >= 0) {
        names.parsing = minihost::ResolverClient::TextOf(parsing);
        names.display = minihost::ResolverClient::TextOf(display);
    }
    // Both records start zeroed and are freed whatever the result; the names already hold their
    // own copies.
    resolver.FreeText(&parsing);
    resolver.FreeText(&display);
    return names;
}

}  // namespace libfolders
