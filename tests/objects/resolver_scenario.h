// A LibraryResolver made through the registered creator, against the emulated shell, with every
// book checked at the end.
#pragma once

#include <initializer_list>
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

    // A name that finds a library, and the names the library's list gives back.
    struct NamedCase {
        const char16_t* name;
        const char16_t* parsing_name;
        const char16_t* display_name;
    };
    // Each name finds a list that gives back both names, and the parsing name leads back to it.
    void ExpectNames(std::initializer_list<NamedCase> cases) {
        int index = 0;
        for (const NamedCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "case " << index++);
            const Named named = RoundTrip(c.name);
            EXPECT_EQ(named.by_name, 0);
            EXPECT_EQ(named.by_id_list, 0);
            EXPECT_EQ(named.parsing_name, c.parsing_name);
            EXPECT_EQ(named.display_name, c.display_name);
            const Named again = RoundTrip(named.parsing_name);
            EXPECT_EQ(again.parsing_name, named.parsing_name);
        }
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
