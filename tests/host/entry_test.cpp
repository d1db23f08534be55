// The load call: registration results, traces, sinks, other reasons and a second load.
#include <gtest/gtest.h>

#include <string>

#include "host/diagnostics.h"
#include "plugin/registration.h"
#include "objects/library_resolver.h"
#include "support/loaded_plugin.h"

namespace {

using minihost::Host;
using plugin::ReportError;
using testing_support::ExpectHostBooksBalanced;
using testing_support::LoadPlugin;

// One answer of the host to the class registration and what the load must make of it. The sign
// decides: a negative answer is a refusal, zero and positive ones are accepted.
struct RegistrationCase {
    const char* name;
    int32_t host_answer;
    int expected_return;
    bool expect_refusal_traces;
};

class EntryRegistration : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(EntryRegistration, HandsBackTheResultAndTracesOnlyARefusal) {
    const RegistrationCase c = GetParam();
    Host host;
    host.SetRegisterInterfaceResult(c.host_answer);
    // A value that no case uses as an answer, so the check below proves that the load wrote the
    // result.
    int32_t result = 12345;
    EXPECT_EQ(LoadPlugin(host, &result), c.expected_return);
    EXPECT_EQ(result, c.host_answer);

    // The creator is registered first, on every load, whatever the class registration answers.
    ASSERT_EQ(host.CreatorRegistrations().size(), 1u);
    // Asserted before indexing, since the next line reads the first registration.
    ASSERT_EQ(host.InterfaceRegistrations().size(), 1u);
    // The number of creators known when the class registration arrived: 1 proves the order of the
    // two calls.
    EXPECT_EQ(host.InterfaceRegistrations()[0].creators_before, 1u);

    const auto traces = host.Traces().Records();
    if (c.expect_refusal_traces) {
        ASSERT_EQ(traces.size(), 2u);
        EXPECT_EQ(traces[0].level, 200);
        // The plug-in hands over %terr unexpanded; the host turns it into the code's text, which
        // is why format and text are compared separately.
        EXPECT_EQ(traces[0].format, "ObjPtr(IID_OBJPTR) registered [%terr]");
        EXPECT_EQ(traces[0].text, "ObjPtr(IID_OBJPTR) registered [" +
                                      minihost::ResultCodeText(c.host_answer) + "]");
        EXPECT_EQ(traces[1].level, 300);
        EXPECT_EQ(traces[1].format, "cannot register \"ObjPtr\" interface");
        EXPECT_EQ(traces[1].root, host.Root());
    } else {
        EXPECT_TRUE(traces.empty());
    }

    // Sinks are installed exactly when the class was accepted.
    host.Traces().Clear();
    ReportError(2, "kovn\tprobe %d", 7);
    // A refused load leaves no sinks, so the probe vanishes; an accepted one lets it through. The
    // refusal traces were cleared above so that they are not counted here.
    EXPECT_EQ(host.Traces().Count(), c.expect_refusal_traces ? 0u : 1u);
    ExpectHostBooksBalanced(host);
}

// The answer 7 is accepted and handed back as it is, with a return of 1. 0x80000001 is negative
// once cast to a signed number, so it is refused like -1. The first member of each case becomes
// the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Answers, EntryRegistration,
                         ::testing::Values(RegistrationCase{"Zero", 0, 1, false},
                                           RegistrationCase{"Positive", 7, 1, false},
                                           RegistrationCase{"HostCode", static_cast<int32_t>(0x80000001u), 0, true},
                                           RegistrationCase{"MinusOne", -1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Entry, RegistersWithTheArgumentsTheHostExpects) {
    Host host;
    int32_t result = -1;
    ASSERT_EQ(LoadPlugin(host, &result), 1);

    const minihost::CreatorRegistration creator = host.CreatorRegistrations().at(0);
    EXPECT_EQ(creator.root, host.Root());
    EXPECT_EQ(creator.type_id, 16632);
    EXPECT_EQ(creator.plugin_id, 4016);
    EXPECT_EQ(creator.arg3, 0);
    EXPECT_EQ(creator.arg4, 0);
    // Function pointers are cast to plain addresses because the two sides have different function
    // types.
    EXPECT_EQ(reinterpret_cast<void*>(creator.creator),
              reinterpret_cast<void*>(&plugin::resolver::Create));

    const minihost::InterfaceRegistration reg = host.InterfaceRegistrations().at(0);
    EXPECT_EQ(reg.root, host.Root());
    EXPECT_EQ(reg.iid, 11);
    EXPECT_EQ(reg.plugin_id, 4016);
    EXPECT_EQ(reg.arg3, 0);
    EXPECT_EQ(reg.arg4, 1);
    EXPECT_EQ(reg.arg5, 67);
    EXPECT_NE(reg.internal_table, nullptr);
    // The count covers the whole table, including positions that hold no entry.
    EXPECT_EQ(reg.internal_count, 12);
    EXPECT_NE(reg.external_table, nullptr);
    EXPECT_EQ(reg.external_count, 10);
    EXPECT_NE(reg.property_table, nullptr);
    EXPECT_EQ(reg.property_count, 20);
    EXPECT_EQ(reg.data_size, 40);
    EXPECT_EQ(reg.arg13, 0);
}

TEST(Entry, RefusedCreatorRegistrationChangesNothing) {
    Host host;
    // The answer to the creator registration does not influence the load: the return is 1, the
    // result is the 0 of the class registration, no trace is written and the sinks are installed
    // all the same.
    host.SetRegisterCreatorResult(-5);
    int32_t result = -1;
    EXPECT_EQ(LoadPlugin(host, &result), 1);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(host.Traces().Records().empty());
    ReportError(2, "kovn\tafter");
    EXPECT_EQ(host.Traces().Count(), 1u);
}

TEST(Entry, OtherReasonsDoNothingAndAnswerOne) {
    Host host;
    minihost::ImageEntryFn entry = minihost::FindPluginEntry("shell_libraries.dll", nullptr);
    // 100 is left out on purpose, while its neighbours 99 and 101 are tried, so a comparison by
    // range instead of by equality would be noticed.
    for (uint32_t reason : {1u, 2u, 3u, 0u, 99u, 101u}) {
        // Set anew for each reason; the same value afterwards shows that the plug-in did not touch
        // the output.
        int32_t untouched = 0x5A5A5A5A;
        EXPECT_EQ(entry(host.Root(), reason, &untouched), 1) << "reason " << reason;
        EXPECT_EQ(untouched, 0x5A5A5A5A) << "reason " << reason;
    }
    EXPECT_TRUE(host.InterfaceRegistrations().empty());
    EXPECT_TRUE(host.CreatorRegistrations().empty());
    EXPECT_EQ(host.ResolveCount(minihost::HostFunction::Trace), 0);
    // Nor was a block asked from the host, so there is nothing to give back after such a call.
    EXPECT_EQ(host.GetHeap().Books().alloc_calls, 0u);
    // Nothing was kept: a report goes nowhere.
    ReportError(2, "kovn\tnothing");
    EXPECT_EQ(host.Traces().Count(), 0u);
}

TEST(Entry, ASecondLoadRegistersAgainAndKeepsTheNewRoot) {
    Host host;
    int32_t result = -1;
    ASSERT_EQ(LoadPlugin(host, &result), 1);
    // A second root object with the same services, at another address.
    minihost::RootObject second = *host.Root();
    // The host is told about the second root before the plug-in is loaded with it.
    host.AdoptRoot(&second);
    minihost::ImageEntryFn entry = minihost::FindPluginEntry("shell_libraries.dll", nullptr);
    ASSERT_EQ(host.Load(entry, &result, &second), 1);

    const auto registrations = host.InterfaceRegistrations();
    ASSERT_EQ(registrations.size(), 2u);
    ASSERT_EQ(host.CreatorRegistrations().size(), 2u);
    EXPECT_EQ(registrations[1].root, &second);
    // Two creators precede the second class registration: the one of the first load and the one
    // made just before it in the second.
    EXPECT_EQ(registrations[1].creators_before, 2u);
    // The tables are the same ones, with the same contents.
    EXPECT_EQ(registrations[0].internal_table, registrations[1].internal_table);
    EXPECT_EQ(registrations[0].external_table, registrations[1].external_table);
    EXPECT_EQ(registrations[0].property_table, registrations[1].property_table);

    ReportError(2, "kovn\tsecond");
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    // Reports after the second load carry the new root; the first one is no longer used.
    EXPECT_EQ(traces[0].root, &second);
}

TEST(Entry, ALaterRefusalKeepsTheInstalledSinks) {
    Host host;
    int32_t result = -1;
    ASSERT_EQ(LoadPlugin(host, &result), 1);
    // The first load was accepted and installed the sinks. A later refusal returns 0 but does not
    // take them away, unlike a refused first load, which never installs any.
    host.SetRegisterInterfaceResult(-2);
    EXPECT_EQ(LoadPlugin(host, &result), 0);
    // Drops the traces that the refusal itself wrote, so that only the report below is counted.
    host.Traces().Clear();
    ReportError(2, "kovn\tstill");
    EXPECT_EQ(host.Traces().Count(), 1u);
}

}  // namespace
