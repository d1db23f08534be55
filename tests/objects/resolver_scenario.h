// A LibraryResolver made through the registered creator, against the emulated shell, with every
// book checked at the end.
#pragma once

#include <memory>
#include <string>

#include "minihost/resolver_client.h"
#include "support/shell_scenario.h"

namespace testing_support {

class ResolverScenario : public ShellScenario {
protected:
    void TearDown() override {
        resolver.reset();
        ShellScenario::TearDown();
    }

    minihost::ResolverClient& Make() {
        resolver.reset(new minihost::ResolverClient(host, host.CreatorRegistrations().at(0)));
        EXPECT_TRUE(resolver->Create());
        return *resolver;
    }

    // LookupByName, then both names of the list it gave; the list is freed here.
    struct Named {
        int32_t by_name;
        int32_t by_id_list;
        std::u16string parsing_name, display_name;
    };
    Named RoundTrip(const std::u16string& name) {
        Named named{0, 0, {}, {}};
        void* list = nullptr;
        named.by_name = resolver->LookupByName(name, &list);
        if (named.by_name != 0) return named;
        named.by_id_list = NameOf(list, &named.parsing_name, &named.display_name);
        ILFree(static_cast<PIDLIST_ABSOLUTE>(list));
        return named;
    }

    int32_t NameOf(const void* list, std::u16string* parsing_name, std::u16string* display_name) {
        minihost::TextRecord parsing = {}, display = {};
        const int32_t result = resolver->LookupByIdList(list, &parsing, &display);
        *parsing_name = minihost::ResolverClient::TextOf(parsing);
        *display_name = minihost::ResolverClient::TextOf(display);
        resolver->FreeText(&parsing);
        resolver->FreeText(&display);
        return result;
    }

    std::unique_ptr<minihost::ResolverClient> resolver;
};

}  // namespace testing_support
