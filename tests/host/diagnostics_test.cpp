// CallHostTrace's lookup and ReportError's sinks, severities and formatting.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/diagnostics.h"
#include "host/kept_root.h"
#include "support/loaded_plugin.h"
#include "support/result_codes.h"

namespace {

using minihost::Host;
using minihost::HostFunction;
using plugin::CallHostTrace;
using plugin::ReportError;

using testing_support::ERR_OPERATION_FAILED;

// The host has a root and it is passed in, yet the call fails because no load has made the plug-in
// keep one. The resolve count of 0 shows that it gives up before asking the host for the trace
// function.
TEST(CallHostTrace, FailsWithoutAKeptRootAndLooksNothingUp) {
    Host host;
    EXPECT_EQ(CallHostTrace(reinterpret_cast<plugin::HostRoot*>(host.Root()), 300, "x"),
              ERR_OPERATION_FAILED);
    EXPECT_EQ(host.ResolveCount(HostFunction::Trace), 0);
    EXPECT_EQ(host.Traces().Count(), 0u);
}

TEST(CallHostTrace, RetriesTheLookupUntilFoundThenKeepsIt) {
    Host host;
    int32_t result = -1;
    // The first two lookups of the trace function will fail, the third will succeed.
    host.LeaveUnresolved(HostFunction::Trace, 2);
    ASSERT_EQ(testing_support::LoadPlugin(host, &result), 1);
    plugin::HostRoot* root = plugin::KeptRoot();

    EXPECT_EQ(CallHostTrace(root, 300, "first"), ERR_OPERATION_FAILED);
    EXPECT_EQ(CallHostTrace(root, 300, "second"), ERR_OPERATION_FAILED);
    // Two calls made two lookups: a failed lookup is not remembered. It also shows that the load
    // itself looked up nothing, or the count would be higher.
    EXPECT_EQ(host.ResolveCount(HostFunction::Trace), 2);
    EXPECT_EQ(CallHostTrace(root, 300, "third %d", 3), 0);
    EXPECT_EQ(CallHostTrace(root, 400, "fourth"), 0);
    // The third call added one lookup and the fourth none, since the found function is kept.
    EXPECT_EQ(host.ResolveCount(HostFunction::Trace), 3);

    const auto traces = host.Traces().Records();
    // The two failed calls left no record, so index 0 is the third call and index 1 the fourth.
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].text, "third 3");
    EXPECT_EQ(traces[1].level, 400);
}

TEST(CallHostTrace, PassesTheCallersRootAndArguments) {
    Host host;
    int32_t result = -1;
    ASSERT_EQ(testing_support::LoadPlugin(host, &result), 1);
    // The copy has the same contents at another address, so the recorded root tells which of the
    // two the plug-in passed on.
    minihost::RootObject other = *host.Root();
    host.AdoptRoot(&other);
    // The plug-in leaves the format to the host, which also expands %terr, a conversion that
    // printf does not have, into the text of the result code.
    EXPECT_EQ(CallHostTrace(reinterpret_cast<plugin::HostRoot*>(&other), 200, "%s=%u [%terr]",
                            "count", 42u, static_cast<int32_t>(0x8000004Bu)),
              0);
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].root, &other);
    EXPECT_EQ(traces[0].text, "count=42 [" + minihost::ResultCodeText(0x8000004B) + "]");
}

// ReportError needs the sinks that a successful load installs; without them it returns before any
// lookup and the message is dropped.
TEST(ReportError, IsSilentBeforeAnyLoad) {
    Host host;
    ReportError(2, "kovn\tFailed to create known folder manager, error 0x%x", 0x80004005u);
    EXPECT_EQ(host.Traces().Count(), 0u);
    EXPECT_EQ(host.ResolveCount(HostFunction::Trace), 0);
}

// Each test starts with the plug-in already loaded into the fixture's host, so the sinks are in
// place.
class Reporting : public testing_support::LoadedPlugin {};

TEST_F(Reporting, EachSeverityGoesToItsLevelAsAFinishedFormat) {
    struct Case {
        int severity;
        int32_t level;
    };
    for (Case c : {Case{0, 500}, Case{1, 400}, Case{2, 300}}) {
        // Cleared for each severity, so that index 0 below is this round's trace.
        host.Traces().Clear();
        ReportError(c.severity, plugin::MSG_MANAGER_FAILED, 0x80040154u);
        const auto traces = host.Traces().Records();
        ASSERT_EQ(traces.size(), 1u) << "severity " << c.severity;
        EXPECT_EQ(traces[0].level, c.level);
        EXPECT_EQ(traces[0].root, host.Root());
        // The host receives the formatted text as its format, with nothing left to convert.
        EXPECT_EQ(traces[0].format, std::string(testing_support::MSG_MANAGER_FAILED_PREFIX) + "80040154");
        EXPECT_EQ(traces[0].text, traces[0].format);
    }
}

TEST_F(Reporting, HexadecimalIsLowerCaseWithoutLeadingZeros) {
    // The leading zeros of 0x0000abcd are dropped, and the letters stay small: 0xabcd.
    ReportError(2, plugin::MSG_MANAGER_FAILED, 0x0000abcdu);
    ASSERT_EQ(host.Traces().Count(), 1u);
    EXPECT_EQ(host.Traces().Records()[0].format,
              "kovn\tFailed to create known folder manager, error 0xabcd");
}

TEST_F(Reporting, OtherSeveritiesDoNothing) {
    // 3 lies just above the highest severity in use and -1 just below the lowest; 100 is far
    // outside.
    for (int severity : {3, -1, 100}) ReportError(severity, "kovn\tdropped");
    EXPECT_EQ(host.Traces().Count(), 0u);
}

TEST_F(Reporting, ALongMessageIsCutAtTheBufferBound) {
    // With the five characters of the prefix the message has 3005 characters; 1023 of them arrive,
    // what a buffer of 1024 holds beside its terminator.
    const std::string long_text(3000, 'a');
    ReportError(2, "kovn\t%s", long_text.c_str());
    ASSERT_EQ(host.Traces().Count(), 1u);
    const std::string format = host.Traces().Records()[0].format;
    EXPECT_EQ(format.size(), 1023u);
    EXPECT_EQ(format.substr(0, 5), "kovn\t");
}

TEST_F(Reporting, ConcurrentReportsNeverMix) {
    constexpr int THREADS = 8;
    constexpr int EACH = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            // Each thread has its own letter and its own length: thread 0 sends 40 times 'a',
            // thread 7 sends 47 times 'h'. A text mixed from two threads, or one with a leftover
            // tail, therefore matches none of the allowed ones.
            const std::string body(40 + t, static_cast<char>('a' + t));
            for (int i = 0; i < EACH; ++i) ReportError(2, "kovn\t%s", body.c_str());
        });
    }
    // The records are read only after all threads have ended.
    for (std::thread& thread : threads) thread.join();

    std::set<std::string> allowed;
    for (int t = 0; t < THREADS; ++t)
        allowed.insert("kovn\t" + std::string(40 + t, static_cast<char>('a' + t)));
    const auto traces = host.Traces().Records();
    // 8 threads with 200 reports each must leave 1600 traces, so a lost report is noticed as well
    // as a mixed one.
    ASSERT_EQ(traces.size(), static_cast<size_t>(THREADS * EACH));
    for (const auto& trace : traces) EXPECT_EQ(allowed.count(trace.format), 1u) << trace.format;
}

}  // namespace
