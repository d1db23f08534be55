// A LibraryResolver made through the registered creator, against the emulated shell, with every
// book checked at the end.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "minihost/resolver_client.h"
#include "support/round_trip.h"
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

    Named RoundTrip(const std::u16string& name) { return testing_support::RoundTrip(*resolver, name); }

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
        return NamesOf(*resolver, list, parsing_name, display_name);
    }

    std::unique_ptr<minihost::ResolverClient> resolver;
};

}  // namespace testing_support
